// png_probe FILE X Y: prints "R G B" of the pixel at X, Y (pixels from the top-left corner).
#include "render/ImageFile.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: png_probe FILE X Y\n");
        return 2;
    }
    const auto image = tf::LoadImageFile(argv[1]);
    if (!image) {
        std::fprintf(stderr, "png_probe: cannot read %s\n", argv[1]);
        return 1;
    }
    const int x = std::atoi(argv[2]);
    const int y = image->height - 1 - std::atoi(argv[3]); // rows are stored bottom to top
    if (x < 0 || x >= image->width || y < 0 || y >= image->height) {
        std::fprintf(stderr, "png_probe: %s is %dx%d\n", argv[1], image->width, image->height);
        return 1;
    }
    const std::uint8_t* p = &image->rgba[(static_cast<std::size_t>(y) * image->width + x) * 4];
    std::printf("%d %d %d\n", p[0], p[1], p[2]);
    return 0;
}
