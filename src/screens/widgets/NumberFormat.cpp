#include "screens/widgets/NumberFormat.h"

namespace Pellam {

std::string FormatN0(std::int64_t value) {
    // Work on the magnitude as unsigned so the most negative value has one too.
    const bool negative = value < 0;
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string reversed;
    int digits = 0;
    do {
        if (digits > 0 && digits % 3 == 0) reversed += ',';
        reversed += static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++digits;
    } while (magnitude > 0);
    if (negative) reversed += '-';
    return {reversed.rbegin(), reversed.rend()};
}

} // namespace Pellam
