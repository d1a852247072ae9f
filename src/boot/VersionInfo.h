#pragma once
/// VersionInfo: the version label "VERSION <app version> [<build number>]". Uses the text on its own
/// object when none is set.

#include "engine/Component.h"

#include <cstdint>
#include <string>

namespace tf {
class Text;
}

namespace Pellam {

class VersionInfo : public tf::Component {
public:
    std::int32_t bundleVersion = 230201100;
    tf::Text* txtVersion = nullptr;

    void UpdateVersionInfo();
    static std::string Label(std::string_view version, std::int32_t bundle);

protected:
    void Start() override;
};

} // namespace Pellam
