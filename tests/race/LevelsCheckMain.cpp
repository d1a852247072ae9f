// The levels check as a test: every level of the catalogue, raced by the autopilot, must finish.
#include "race/check/LevelsCheck.h"

#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> files(argv + 1, argv + argc);
    return Pellam::LevelsCheckCommand(files, TRAILFLIP_SOURCE_DIR "/content");
}
