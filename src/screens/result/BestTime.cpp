/*
 * Weighs a finished run against the stored best and words the outcome. Record fills the struct and
 * Line formats it, both using IsTime to reject zero, negative, infinite and NaN values.
 */
#include "screens/result/BestTime.h"

#include "engine/Log.h"
#include "l10n/Localization.h"
#include "race/screen/UIIngame.h"

#include <cmath>
#include <fmt/format.h>

namespace Pellam {

namespace {

bool IsTime(float seconds) {
    return std::isfinite(seconds) && seconds > 0;
}

} // namespace

BestTime BestTime::Record(float storedBest, float run) {
    BestTime result;
    result.run = run;
    const bool stored = IsTime(storedBest);
    // Zero is the ordinary mark for no best yet and passes quietly; other unusable values are
    // logged.
    if (!stored && storedBest != 0)
        tf::Log::Warning(
            fmt::format("[UIComplete] stored best time {} is no time: read as none", storedBest));
    result.best = stored ? storedBest : 0;
    // The comparison is strict: a run of 21.5 against a best of 21.5 leaves `beaten` false.
    if (IsTime(run) && (!stored || run < storedBest)) {
        result.best = run;
        result.beaten = true;
    }
    return result;
}

std::string BestTime::Line() const {
    if (!IsTime(best)) return {};
    if (beaten) return fmt::format(fmt::runtime(tf::Tr("New best time: {0}")), UIIngame::FormatClock(best));
    if (!IsTime(run)) return fmt::format(fmt::runtime(tf::Tr("Best time: {0}")), UIIngame::FormatClock(best));
    return fmt::format(fmt::runtime(tf::Tr("Best time: {0}. This run: {1}")), UIIngame::FormatClock(best),
                       UIIngame::FormatClock(run));
}

} // namespace Pellam
