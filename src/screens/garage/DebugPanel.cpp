/*
 * Steps the level index kept in DebugManager and redraws the label from it, so both use one value.
 */
#include "screens/garage/DebugPanel.h"

#include "data/DataManager.h"
#include "data/DebugManager.h"
#include "engine/Engine.h"
#include "input/Input.h"
#include "screens/widgets/UIToast.h"
#include "ui/Text.h"

#include <string>

namespace Pellam {

void DebugPanel::Start() {
    input = engine().FindSystem<tf::Input>();
    if (debug && UIToast::Instance) debug->SetToast(*UIToast::Instance);
    ShowLevel();
}

void DebugPanel::Update() {
#ifndef NDEBUG
    if (debug && input && input->GetKeyDown(SDL_SCANCODE_F9)) debug->ChangeDebugMode();
#endif
}

void DebugPanel::StepLevel(int step) {
    if (!debug) return;
    const int count = DataManager::Instance ? DataManager::Instance->TotalLevel() : 0;
    // Adding count before the second remainder keeps the index from going negative: with 10
    // levels, a step of -1 from 0 gives -1, then 9.
    if (count > 0) debug->ddLevel = ((debug->ddLevel + step) % count + count) % count;
    ShowLevel();
}

void DebugPanel::ShowLevel() {
    if (!txtLevel || !debug) return;
    txtLevel->text = "Level ";
    txtLevel->text += std::to_string(debug->ddLevel + 1);
}

} // namespace Pellam
