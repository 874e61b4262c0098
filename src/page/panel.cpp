// The page's panel beside the canvas: the program's state as the program
// holds it (the camera, the view the frame hands to gluLookAt, the projection
// the reshape hands to gluPerspective, the mouse record and the latest input),
// taken after every callback that GLUT runs and written with the next frame,
// and the map of each frame. It only watches: nothing here changes what the
// program does.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "camera.h"
#include "controls.h"
#include "page_start.h"
#include "panel_words.h"
#include "program_callbacks.h"
#include "reshape.h"
#include "scene.h"

// The page's side (panel_numbers.js, panel_map.js), which makes the rows,
// writes the numbers and draws the map: the numbers in data-value as
// JavaScript writes a Number, in the text rounded for reading. What it is
// shown it writes in the next animation frame, or at writePanelWithFrame,
// whichever comes first.
extern "C" {
// A group of rows under its heading: the page's words that `words` names
// (none when empty), then `code` as code.
void addPanelGroup(const char* words, const char* code);
// A quantity's row, in the latest group; `unit` follows its number in the text.
void addPanelRow(const char* quantity, const char* unit);
// The quantity of the `index`-th row; an angle in radians gives its
// `degrees` too, anything else NaN.
void showQuantity(int index, double value, double degrees);
// `text` names the page's words between wordMarks, holds numberMark or
// codeNumberMark where each of `numbers` goes, and the value after valueMark
// (panel_words.h).
void showLastInput(const char* text, const double* numbers, int count);
// `pillars` holds x, z and degrees for each pillar.
void layOutMap(int squares, int halfWidth, const float* pillars, int count);
// The view that the map shows from the next write on.
void showMap(double eyeX, double eyeZ, double targetX, double targetZ, double heading, double horizontalFieldOfView);
// Writes now what it has been shown.
void writePanelWithFrame();
}

namespace {

enum class Unit { none, radians, degrees };

// A group's heading: its words (the name of the page's, or none), then the
// program's name for what it holds.
struct Heading {
    const char* words;
    const char* code;
};

constexpr Heading cameraRecord = {"", "CameraState"};
constexpr Heading viewArguments = {"asFrame", "gluLookAt"};
constexpr Heading projectionArguments = {"asReshape", "gluPerspective"};
constexpr Heading dragRecord = {"", "DragState"};

struct Quantity {
    double value;
    const char* name;
    Unit unit;
    const Heading* group;  // a quantity under a new heading starts a new group
};

// The panel's table, from which the page's rows are made: each quantity as
// the program holds it now, in the page's order, group by group. The
// projection is the one the latest reshape handed to gluPerspective.
auto quantitiesNow(const Perspective& perspective)
{
    const LookAt view = lookAtFromCamera();
    return std::array{
        Quantity{camera.x, "camera.x", Unit::none, &cameraRecord},
        Quantity{camera.z, "camera.z", Unit::none, &cameraRecord},
        Quantity{camera.heading, "camera.heading", Unit::radians, &cameraRecord},
        Quantity{camera.eyeHeight, "camera.eyeHeight", Unit::none, &cameraRecord},
        Quantity{camera.fieldOfView, "camera.fieldOfView", Unit::degrees, &cameraRecord},
        Quantity{view.eye[0], "lookAt.eye.x", Unit::none, &viewArguments},
        Quantity{view.eye[1], "lookAt.eye.y", Unit::none, &viewArguments},
        Quantity{view.eye[2], "lookAt.eye.z", Unit::none, &viewArguments},
        Quantity{view.target[0], "lookAt.target.x", Unit::none, &viewArguments},
        Quantity{view.target[1], "lookAt.target.y", Unit::none, &viewArguments},
        Quantity{view.target[2], "lookAt.target.z", Unit::none, &viewArguments},
        Quantity{view.up[0], "lookAt.up.x", Unit::none, &viewArguments},
        Quantity{view.up[1], "lookAt.up.y", Unit::none, &viewArguments},
        Quantity{view.up[2], "lookAt.up.z", Unit::none, &viewArguments},
        Quantity{perspective.fovy, "perspective.fovy", Unit::degrees, &projectionArguments},
        Quantity{perspective.aspect, "perspective.aspect", Unit::none, &projectionArguments},
        Quantity{perspective.zNear, "perspective.near", Unit::none, &projectionArguments},
        Quantity{perspective.zFar, "perspective.far", Unit::none, &projectionArguments},
        Quantity{static_cast<double>(dragState.lastButton), "drag.lastButton", Unit::none, &dragRecord},
        Quantity{static_cast<double>(dragState.buttonDown), "drag.buttonDown", Unit::none, &dragRecord},
        Quantity{static_cast<double>(dragState.lastX), "drag.lastX", Unit::none, &dragRecord},
        Quantity{static_cast<double>(dragState.lastY), "drag.lastY", Unit::none, &dragRecord},
    };
}

constexpr std::size_t quantityCount = std::tuple_size_v<decltype(quantitiesNow(Perspective{}))>;
constexpr double degreesPerRadian = 180.0 / M_PI;

// What the page shows now, so that only what changes is written again.
struct Shown {
    bool once;
    double value;
};

struct Panel {
    bool reshaped;
    Perspective perspective;  // as the latest reshape handed it to gluPerspective
    bool walkedBefore;        // whether motion walked before the button event being handled
    bool mapLaidOut;
    Shown shown[quantityCount];
    InputWords shownInput;  // the latest input as the page tells it
};

Panel panel = {};

const char* unitText(Unit unit)
{
    switch (unit) {
    case Unit::radians:
        return "\u00a0rad";  // a number and its unit on one line
    case Unit::degrees:
        return "\u00b0";
    case Unit::none:
        break;
    }
    return "";
}

// A row for each quantity of the table, under its group's heading.
void layOutRows()
{
    const Heading* group = nullptr;
    for (const Quantity& quantity : quantitiesNow(panel.perspective)) {
        if (quantity.group != group) {
            group = quantity.group;
            addPanelGroup(group->words, group->code);
        }
        addPanelRow(quantity.name, unitText(quantity.unit));
    }
}

// From the window's first reshape on, when the projection is known.
void showState()
{
    if (!panel.reshaped) {
        return;
    }
    const std::array quantities = quantitiesNow(panel.perspective);
    for (std::size_t i = 0; i < quantityCount; ++i) {
        const Quantity& quantity = quantities[i];
        Shown& shown = panel.shown[i];
        if (!shown.once || shown.value != quantity.value) {
            showQuantity(static_cast<int>(i), quantity.value,
                         quantity.unit == Unit::radians ? quantity.value * degreesPerRadian : std::nan(""));
            shown = Shown{true, quantity.value};
        }
    }
}

// The same words with the same numbers.
bool sameWords(const InputWords& a, const InputWords& b)
{
    if (std::strcmp(a.text, b.text) != 0 || a.numberCount != b.numberCount) {
        return false;
    }
    for (int i = 0; i < a.numberCount; ++i) {
        if (a.numbers[i] != b.numbers[i]) {
            return false;
        }
    }
    return true;
}

// An input told as the one before it is shown already, and is not sent again.
void showInput(const InputWords& words)
{
    if (!sameWords(words, panel.shownInput)) {
        showLastInput(words.text, words.numbers, words.numberCount);
        panel.shownInput = words;
    }
}

// The layout the frame draws: every frame makes it afresh before drawing, so
// taking it here moves no pillar.
void layOutPillars()
{
    static float pillars[pillarCount * 3];
    const PillarLayout layout = pillarLayout();
    for (int k = 0; k < pillarCount; ++k) {
        const PillarPose& pose = layout.poses[k];
        pillars[3 * k] = pose.x;
        pillars[3 * k + 1] = pose.z;
        pillars[3 * k + 2] = static_cast<float>(pose.degrees);
    }
    layOutMap(floorSquares, floorHalfWidth, pillars, pillarCount);
}

// The wedge's angle: the vertical field of view widened by the aspect.
double horizontalFieldOfView(const Perspective& perspective)
{
    return 2.0 * std::atan(std::tan(perspective.fovy / degreesPerRadian / 2.0) * perspective.aspect);
}

void showMapOfFrame()
{
    if (!panel.mapLaidOut) {
        layOutPillars();
        panel.mapLaidOut = true;
    }
    const LookAt view = lookAtFromCamera();
    showMap(camera.x, camera.z, view.target[0], view.target[2], camera.heading,
            horizontalFieldOfView(panel.perspective));
}

void beforeCallback(ProgramCallback callback, const int arguments[4])
{
    switch (callback) {
    case ProgramCallback::keyboard:
        showInput(wordsForKey(static_cast<unsigned char>(arguments[0])));
        break;
    case ProgramCallback::special:
        showInput(wordsForSpecialKey(arguments[0]));
        break;
    case ProgramCallback::motion:
        showInput(wordsForMotion(arguments[0], arguments[1]));
        break;
    case ProgramCallback::mouse:
        panel.walkedBefore = motionWalks();
        break;
    case ProgramCallback::reshape:
    case ProgramCallback::display:
        break;
    }
}

void afterCallback(ProgramCallback callback, const int arguments[4])
{
    switch (callback) {
    case ProgramCallback::reshape:
        panel.perspective = perspectiveForWindow(arguments[0], arguments[1]);
        panel.reshaped = true;
        break;
    case ProgramCallback::mouse:
        showInput(wordsForButton(arguments[0], arguments[1], arguments[2], arguments[3], panel.walkedBefore));
        break;
    case ProgramCallback::display:
    case ProgramCallback::keyboard:
    case ProgramCallback::special:
    case ProgramCallback::motion:
        break;
    }
    showState();
    if (callback == ProgramCallback::display) {
        if (panel.reshaped) {
            showMapOfFrame();
        }
        writePanelWithFrame();
    }
}

void watchCallback(ProgramCallback callback, CallbackPhase phase, const int arguments[4])
{
    if (phase == CallbackPhase::before) {
        beforeCallback(callback, arguments);
    } else {
        afterCallback(callback, arguments);
    }
}

}  // namespace

// The panel's rows are laid out before the program has a window, and it
// watches from the first callback on.
void startPage()
{
    layOutRows();
    observeProgramCallbacks(watchCallback);
}
