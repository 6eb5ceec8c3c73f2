/*
 * Turns a sequence of drawing commands into calls on one current tool and the surface. The
 * constructor prepares the shared tool manager and selects the pencil; after that apply() must get
 * the commands in track order. Settings wait in a queue that the next pen-down empties before the
 * stroke begins, and a pen-up or trash closes the stroke. `current` may be null at any point, and
 * penDown is true only while a tool has an open stroke.
 */
#include "TrackToolPlayer.h"

#include "drawing/DrawingToolFactories.h"
#include "drawing/DrawingToolManager.h"
#include "drawing/DrawingToolSize.h"
#include "drawing/IDrawingSurface.h"
#include "records/DrawingCommand.h"

namespace {

constexpr int kPencil = DrawingToolManager::PENCIL;
constexpr unsigned kPaper = 0xFFFFFFFF;

} // namespace

TrackToolPlayer::TrackToolPlayer(IDrawingSurface& target, float drawScale, const std::string& assetPath,
                                 const std::string& toolConfiguration)
    : surface(target), scale(drawScale), penSize(DrawingToolSize::DEFAULT_SIZE)
{
    // Registration, asset path and configuration come before selectTool(), which asks the manager
    // for the pencil.
    DrawingToolFactories::registerAll(false);
    DrawingToolManager* manager = DrawingToolManager::sharedToolManager();
    manager->setFilePath(assetPath);
    manager->initializeTools(toolConfiguration.c_str());
    // As a drawing area's reset leaves it: white paper, the pencil in black.
    surface.clear(kPaper);
    selectTool(kPencil);
    if (current != nullptr) {
        current->setColor(0x000000, &surface);
    }
    applyPenSize(penSize);
}

TrackToolPlayer::~TrackToolPlayer() = default;

IDrawingTool* TrackToolPlayer::getTool(int toolId) const
{
    return DrawingToolManager::sharedToolManager()->getTool(toolId);
}

// Ends the old tool before the new one starts, then gives the new one the current pen size, so a
// size outlives a change of tool.
void TrackToolPlayer::selectTool(int toolId)
{
    if (current != nullptr) {
        current->end(&surface);
    }
    current = getTool(toolId);
    if (current != nullptr) {
        current->start(&surface);
        current->setNormalizedSize(penSize);
    }
}

void TrackToolPlayer::applyPenSize(int size)
{
    penSize = DrawingToolSize::clampNormalizedSize(size);
    // The width in surface pixels that sizes are scaled against. A 320-wide canvas at scale 2
    // gives 640; before any Set Size it is the surface's own width.
    const float reference = (canvasWidth > 0.0f ? canvasWidth : surface.getWidth() / scale) * scale;
    surface.setToolSize(DrawingToolSize::scaleSizeToScreen(penSize, reference));
    if (current != nullptr) {
        current->setNormalizedSize(penSize);
    }
}

void TrackToolPlayer::apply(const DrawingCommand& command)
{
    namespace T = DrawingCommandType;
    switch (command.type) {
    case T::SET_SIZE:
        // Only remembered here; applyPenSize() reads it when the next size setting is applied.
        canvasWidth = command.width;
        break;
    case T::PEN_SIZE:
    case T::PEN_COLOR:
    case T::ERASER:
    case T::ACTIVATE_PEN:
    case T::DRAWING_TOOL:
    case T::VISUAL_ID:
        pendingSettings.push_back(command);
        break;
    case T::PEN_DOWN:
        // Must precede the null test, since a queued tool change can set or remove the current
        // tool.
        applySettings();
        if (current != nullptr) {
            penDown = true;
            current->setAffineValues(0.0f, 0.0f, scale, scale);
            current->onTouchDown(command.x * scale, command.y * scale, &surface);
        }
        break;
    case T::MOVE_PEN:
        if (current != nullptr && penDown) {
            current->setAffineValues(0.0f, 0.0f, scale, scale);
            current->onTouchMove(command.x * scale, command.y * scale, &surface);
        }
        break;
    case T::PEN_UP:
        endStroke();
        break;
    case T::TRASH:
        // The page tear leaves the whole canvas in the clear colour.
        endStroke();
        surface.clear(surface.getClearColor());
        surface.flush();
        break;
    case T::CLEAR:
        surface.clear(command.color);
        surface.flush();
        break;
    default:
        break;
    }
}

void TrackToolPlayer::endStroke()
{
    // Makes a pen-up or trash without an open stroke harmless: no touch-up reaches the tool and
    // nothing is flushed.
    if (!penDown) {
        return;
    }
    penDown = false;
    if (current != nullptr) {
        current->onTouchUp();
    }
    surface.flush();
}

void TrackToolPlayer::applySettings()
{
    namespace T = DrawingCommandType;
    // Order matters: a colour queued before a tool change goes to the old tool, one queued after
    // it to the new.
    for (const DrawingCommand& setting : pendingSettings) {
        if (setting.type == T::PEN_SIZE) {
            applyPenSize(setting.size);
        } else if (setting.type == T::DRAWING_TOOL) {
            selectTool(setting.toolId);
        } else if (current == nullptr) {
            continue;
        } else if (setting.type == T::PEN_COLOR) {
            current->setColor(setting.color, &surface);
        } else if (setting.type == T::ERASER) {
            // The eraser is switched only when its state really changes, so repeated commands do
            // nothing.
            if (!current->getEraserEnabled()) {
                current->setEraserEnabled(true, &surface);
            }
        } else if (setting.type == T::ACTIVATE_PEN) {
            if (current->getEraserEnabled()) {
                current->setEraserEnabled(false, &surface);
            }
        } else if (setting.type == T::VISUAL_ID) {
            std::string id = setting.visualId;
            current->setVisualId(id);
        }
    }
    pendingSettings.clear();
}
