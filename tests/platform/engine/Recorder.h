#pragma once
// A component that writes every lifecycle hook it receives into a shared journal.

#include "engine/Component.h"
#include "engine/SceneObject.h"

#include <functional>
#include <string>
#include <vector>

namespace tf::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string label) : journal(journal), label(std::move(label)) {}

    std::function<void()> onUpdate; ///< runs inside Update, after it is journaled

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal.push_back(label + ":" + hook); }
    Journal& journal;
    std::string label;
};

} // namespace tf::test
