#pragma once
/// UISelectAge: the age gate of the first start. Up and down change the age one year at a time
/// (one step beyond the shown range stands for "younger than" / "older than"); the confirm button
/// appears `TimeDelayDone` seconds after the first change and stores the age. Left alone for
/// `TimeAutoClose` seconds the screen opens the game once without an answer, so it is offered again
/// at a later start; the countdown holds while a form (the consent form) covers the screen.
/// Keyboard: left and right change the age, Return confirms. While shown it carries the opening
/// medium rectangle beside its window (the layout's MrecOnScreen and AsideLayout).

#include "ui_kit/PopupBase.h"

#include <functional>

namespace tf {
class Button;
class SceneObject;
class Text;
} // namespace tf

namespace Pellam {

class KeyFocus;

class UISelectAge : public PopupBase {
public:
    tf::Text* txtAge = nullptr;
    tf::Text* txtAutoClose = nullptr; ///< its parent is the countdown area
    tf::SceneObject* btnDone = nullptr;
    tf::Button* btnNext = nullptr;
    tf::Button* btnPre = nullptr;
    KeyFocus* keys = nullptr;
    bool ForceAutoClose = false;
    int defaultAge = 18;
    int currentAge = 18;
    int minAge = 13;
    int maxAge = 35;
    bool isSelected = false;
    float currentTime = 0;
    /// Opens the game (the router's InitGame); the composition connects it.
    std::function<void()> initGame;

    UISelectAge();

    float TimeAutoClose() const;
    float TimeDelayDone() const;
    void SetAge(int offset);
    void OnChooseAge();
    /// The age as shown: "<13", ">35" or the number.
    std::string AgeText() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    tf::Routine ShowDoneLater();
    void OpenGame();
    void Refresh();

    bool gameOpened = false; ///< the countdown or the confirm opened the game in this showing
    int countdownShown = -1; ///< the seconds the countdown line says
};

} // namespace Pellam
