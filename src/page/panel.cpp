// The page's panel beside the canvas: the program's state as it holds it
// (the camera, the view handed to gluLookAt, the projection handed to
// gluPerspective, the mouse record, the latest input as its callback did it)
// and the map of each frame, written once an animation frame: with the frame
// the program draws, else in the next one when a callback changed what the
// panel shows. It only watches: nothing here changes what the program does.
#include <emscripten/html5.h>

#include <cmath>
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
// JavaScript writes a Number, in the text rounded for reading, only those
// that changed.
extern "C" {
// A group of rows under its heading: the page's words that `words` names
// (none when empty), then `code` as code.
void addPanelGroup(const char* words, const char* code);
// A quantity's row, in the latest group; `unit` follows its number in the
// text. The program holds the quantity at `address`, as a float, a double or
// an int (`held`); an angle in radians (`radians`) is told in degrees too.
void addPanelRow(const char* quantity, const char* unit, const void* address, int held, bool radians);
// `pillars` holds x, z and degrees for each pillar.
void layOutMap(int squares, int halfWidth, const float* pillars, int count);
// Writes now each row's quantity once they are `known`; the map's `view`
// (eye x and z, target x and z, heading, horizontal field of view); a new
// latest input: `text` names the page's words between wordMarks, with a
// numberMark or codeNumberMark where each of `numbers` goes, then the value
// after valueMark (panel_words.h).
void writePanel(bool known, const double* view, const char* text, const double* numbers, int count);
}

namespace {

enum class Unit : unsigned char { none, radians, degrees };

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

// What the program held as a callback started, to tell what it did.
struct Before {
    CameraState camera;
    DragState drag;
    bool walked;  // whether motion walked
};

struct Panel {
    bool reshaped;
    Perspective perspective;  // as the latest reshape handed it to gluPerspective
    LookAt view;              // as the latest write found it
    Before before;
    bool rowsLaidOut;       // at the first write
    bool mapLaidOut;        // at the first write with a frame
    bool frameUnwritten;    // whether a frame was drawn since the page last wrote
    InputWords shownInput;  // the latest input as the page tells it
    bool inputToWrite;      // whether it is new since the page last wrote
    long writeRequest;      // the animation frame the panel is written in, 0 when none
};

Panel panel = {};

// How the program holds a quantity, as the page reads it (panel_numbers.js).
enum class Held : unsigned char { asFloat, asDouble, asInt };

struct Quantity {
    const char* name;
    const Heading* group;  // a quantity under a new heading starts a new group
    const void* address;
    Unit unit;
    Held held;
};

constexpr Held heldAs(const float* /*address*/) { return Held::asFloat; }
constexpr Held heldAs(const double* /*address*/) { return Held::asDouble; }
constexpr Held heldAs(const int* /*address*/) { return Held::asInt; }
template <typename Number>
constexpr Quantity quantity(const char* name, Unit unit, const Heading* group, const Number* address)
{
    return {name, group, address, unit, heldAs(address)};
}

// The panel's table, from which the page's rows are made: each quantity
// where the program holds it, in the page's order, group by group. The view
// is the one the frame hands to gluLookAt, worked out as the page is
// written; the projection the one the latest reshape handed to
// gluPerspective.
constexpr Quantity quantities[] = {
    quantity("camera.x", Unit::none, &cameraRecord, &camera.x),
    quantity("camera.z", Unit::none, &cameraRecord, &camera.z),
    quantity("camera.heading", Unit::radians, &cameraRecord, &camera.heading),
    quantity("camera.eyeHeight", Unit::none, &cameraRecord, &camera.eyeHeight),
    quantity("camera.fieldOfView", Unit::degrees, &cameraRecord, &camera.fieldOfView),
    quantity("lookAt.eye.x", Unit::none, &viewArguments, &panel.view.eye[0]),
    quantity("lookAt.eye.y", Unit::none, &viewArguments, &panel.view.eye[1]),
    quantity("lookAt.eye.z", Unit::none, &viewArguments, &panel.view.eye[2]),
    quantity("lookAt.target.x", Unit::none, &viewArguments, &panel.view.target[0]),
    quantity("lookAt.target.y", Unit::none, &viewArguments, &panel.view.target[1]),
    quantity("lookAt.target.z", Unit::none, &viewArguments, &panel.view.target[2]),
    quantity("lookAt.up.x", Unit::none, &viewArguments, &panel.view.up[0]),
    quantity("lookAt.up.y", Unit::none, &viewArguments, &panel.view.up[1]),
    quantity("lookAt.up.z", Unit::none, &viewArguments, &panel.view.up[2]),
    quantity("perspective.fovy", Unit::degrees, &projectionArguments, &panel.perspective.fovy),
    quantity("perspective.aspect", Unit::none, &projectionArguments, &panel.perspective.aspect),
    quantity("perspective.near", Unit::none, &projectionArguments, &panel.perspective.zNear),
    quantity("perspective.far", Unit::none, &projectionArguments, &panel.perspective.zFar),
    quantity("drag.lastButton", Unit::none, &dragRecord, &dragState.lastButton),
    quantity("drag.buttonDown", Unit::none, &dragRecord, &dragState.buttonDown),
    quantity("drag.lastX", Unit::none, &dragRecord, &dragState.lastX),
    quantity("drag.lastY", Unit::none, &dragRecord, &dragState.lastY),
};

constexpr double degreesPerRadian = 180.0 / M_PI;

// By Unit; a number and its unit stay on one line.
constexpr const char* unitTexts[] = {"", "\u00a0rad", "\u00b0"};

// A row for each quantity of the table, under its group's heading.
void layOutRows()
{
    const Heading* group = nullptr;
    for (const Quantity& quantity : quantities) {
        if (quantity.group != group) {
            group = quantity.group;
            addPanelGroup(group->words, group->code);
        }
        addPanelRow(quantity.name, unitTexts[static_cast<int>(quantity.unit)], quantity.address,
                    static_cast<int>(quantity.held), quantity.unit == Unit::radians);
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

// What the program holds now, from the window's first reshape on, when the
// projection is known; with the frame, the map's view too. The view is
// worked out once for both.
void writeNow(bool withFrame)
{
    if (panel.writeRequest != 0) {
        emscripten_cancel_animation_frame(panel.writeRequest);
        panel.writeRequest = 0;
    }
    if (!panel.rowsLaidOut) {
        layOutRows();
        panel.rowsLaidOut = true;
    }
    static double mapView[6];
    const double* view = nullptr;
    if (panel.reshaped) {
        panel.view = lookAtFromCamera();
        if (withFrame) {
            if (!panel.mapLaidOut) {
                layOutPillars();
                panel.mapLaidOut = true;
            }
            mapView[0] = camera.x;
            mapView[1] = camera.z;
            mapView[2] = panel.view.target[0];
            mapView[3] = panel.view.target[2];
            mapView[4] = camera.heading;
            mapView[5] = horizontalFieldOfView(panel.perspective);
            view = mapView;
        }
    }
    const InputWords& input = panel.shownInput;
    writePanel(panel.reshaped, view, panel.inputToWrite ? input.text : nullptr, input.numbers, input.numberCount);
    panel.inputToWrite = false;
    panel.frameUnwritten = false;
}

EM_BOOL onWriteFrame(double /*time*/, void* /*data*/)
{
    panel.writeRequest = 0;
    writeNow(panel.frameUnwritten);
    return EM_FALSE;
}

// An input told as the one before it is shown already, and is not written again.
void takeInput(const InputWords& words)
{
    if (!toldAlike(words, panel.shownInput)) {
        panel.shownInput = words;
        panel.inputToWrite = true;
    }
}

// Whether the callback wrote something new into the record.
bool cameraMoved()
{
    const CameraState& was = panel.before.camera;
    return camera.x != was.x || camera.z != was.z || camera.heading != was.heading ||
           camera.eyeHeight != was.eyeHeight || camera.fieldOfView != was.fieldOfView;
}
bool dragChanged() { return std::memcmp(&dragState, &panel.before.drag, sizeof dragState) != 0; }

// What the callback did, told as the latest input.
void tellInput(ProgramCallback callback, const int arguments[4], const CallbackOutcome& outcome)
{
    switch (callback) {
    case ProgramCallback::keyboard:
        takeInput(wordsForKey(arguments, outcome));
        break;
    case ProgramCallback::special:
        takeInput(wordsForSpecialKey(arguments, cameraMoved()));
        break;
    case ProgramCallback::motion:
        takeInput(wordsForMotion(arguments, panel.before.drag));
        break;
    case ProgramCallback::mouse:
        takeInput(wordsForButton(arguments, panel.before.walked));
        break;
    case ProgramCallback::reshape:
    case ProgramCallback::display:
        break;
    }
}

// The panel is written with the frame that a callback draws, else, when the
// callback changed what it shows, in the next animation frame. The program's
// first frame is its own: the panel is first written in the animation frame
// after it, so that the page's start-up waits on no more than the program.
void afterCallback(ProgramCallback callback, const int arguments[4], const CallbackOutcome& outcome)
{
    if (callback == ProgramCallback::display) {
        if (panel.mapLaidOut) {
            writeNow(true);
            return;
        }
        panel.frameUnwritten = true;
    }
    bool changed = panel.frameUnwritten;
    if (callback == ProgramCallback::reshape) {
        panel.perspective = perspectiveForWindow(arguments[0], arguments[1]);
        panel.reshaped = true;
        changed = true;
    }
    tellInput(callback, arguments, outcome);
    changed = changed || panel.inputToWrite || cameraMoved() || dragChanged();
    if (changed && panel.writeRequest == 0) {
        panel.writeRequest = emscripten_request_animation_frame(onWriteFrame, nullptr);
    }
}

void watchCallback(ProgramCallback callback, CallbackPhase phase, const int arguments[4], CallbackOutcome outcome)
{
    if (phase == CallbackPhase::before) {
        panel.before = Before{camera, dragState, motionWalks()};
    } else {
        afterCallback(callback, arguments, outcome);
    }
}

}  // namespace

// The panel watches from the first callback on; its rows are laid out as it
// is first written.
void startPage() { observeProgramCallbacks(watchCallback); }
