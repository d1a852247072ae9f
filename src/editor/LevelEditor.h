#pragma once
/// LevelEditor: the editor scene's component. It reads keys, mouse, wheel and fingers, turns them
/// into edits of the session's level (each one a command, so it can be undone), keeps the built
/// ground, the problems and the camera in step with the level, saves, and starts rides and
/// checks of the level as runs of their own beside the editor (the editor keeps its view and its
/// history meanwhile, and shows the verdict when they end).

#include "editor/ChildProcess.h"
#include "editor/EditorPanels.h"
#include "editor/EditorSession.h"
#include "engine/Component.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tf {
class Camera;
class Input;
class MeshRenderer;
class UiSystem;
} // namespace tf

namespace Pellam {

class ArtLibrary;
class MapOverlay;

struct EditorSetup {
    std::string file;    ///< the level to open (a new level when it does not exist yet)
    std::string dataDir; ///< rides and checks keep their files and logs below it
    std::string program; ///< this program, started again for rides and checks
    std::shared_ptr<const ArtLibrary> art;
    std::string contentDir; ///< a file of the game's own levels opens in its catalogue theme
};

class LevelEditor : public tf::Component {
public:
    EditorSession session;
    EditorSetup setup;
    tf::Camera* camera = nullptr;
    tf::MeshRenderer* terrain = nullptr;
    tf::MeshRenderer* sky = nullptr;
    MapOverlay* overlay = nullptr;
    EditorPanels panels;

    /// Opens `setup.file`; false (with the reason in the status line) when it cannot be read.
    bool Open();
    /// Applies `command` and keeps it for undo.
    void Do(CommandPtr command);
    void Undo();
    void Redo();
    /// Saves to the session's file (or asks for one); a level with problems is saved only once the
    /// player says so.
    void Save();
    void SaveAs();
    /// Rides the level in a window of its own: the player, or the autopilot.
    void Ride(bool autopilot);
    void Check();
    void NextTheme();
    void ToggleSnap();
    void ToggleHelp();
    void DeleteSelection();
    void AddPoint();
    void CycleHandleType();
    void ToggleShapeOp();
    void MoveShapeInOrder(int step);
    void TurnObject(float degrees);
    void ScatterFoliage();
    void ChooseTool(Tool tool, std::string object = {});
    void Fit();
    /// The open question's answer (its buttons, Return or Y, Esc or N).
    void AnswerDialog(bool yes);
    /// Says `text` in the status line.
    void Say(std::string text);

    /// The whole status line as shown.
    std::string StatusLine() const;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Drag {
        MapItem item;
        EditorLevel before;
        glm::vec2 grabOffset{0.0f}; ///< item position minus the finger's world position at the start
        glm::vec2 startWorld{0.0f};
        bool moved = false;
        bool panning = false;
    };
    enum class Run { None, Ride, Check };

    void ReadKeys();
    void ReadPointer();
    void PointerDown(glm::vec2 screen);
    void PointerMove(glm::vec2 screen);
    void PointerUp();
    void DragTo(glm::vec2 world);
    void FinishDrag();
    void CancelDrag();
    void Place(glm::vec2 world);
    void Changed();
    void Refresh();
    void ShowDialog(std::string message, std::string yes, std::string no, std::function<void()> onYes,
                    bool askFile = false);
    void CloseDialog();
    bool DialogOpen() const;
    void WriteTo(const std::string& file);
    void PollRun();
    std::string RunDir() const;

    tf::Input* input = nullptr;
    tf::UiSystem* ui = nullptr;
    std::optional<Drag> drag;
    std::optional<float> pinchDistance;
    glm::vec2 pinchCentre{0.0f};
    std::optional<glm::vec2> panMouse; ///< last mouse position of a middle or right drag
    bool ignoreFinger = false;         ///< the finger went down on a control
    std::function<void()> dialogYes;
    bool dialogAsksFile = false;
    std::size_t revision = 1, shownRevision = 0;
    std::string message;
    ChildProcess child;
    Run running = Run::None;
    std::string checkOutput;
    std::uint64_t scatterSeed = 1;
    int repaintFrames = 0; ///< frames still drawn in full after a run's window went away
};

} // namespace Pellam
