#include "TrackToolPlayer.h"

#include "drawing/DrawingToolSize.h"
#include "drawing/HighlighterTool.h"
#include "drawing/IDrawingSurface.h"
#include "drawing/LiteBriteTool.h"
#include "drawing/PatternFillTool.h"
#include "drawing/PencilTool.h"
#include "drawing/PixelTool.h"
#include "drawing/ScatterTool.h"
#include "drawing/TextureBrushTool.h"
#include "records/DrawingCommand.h"

namespace {

constexpr int kPencil = 1;
constexpr unsigned kPaperColor = 0xFFFFFF;

template <class T>
void add(std::map<int, std::unique_ptr<IDrawingTool>>& tools, int id, std::unique_ptr<T> tool)
{
    if (tool != nullptr) {
        tools[id] = std::move(tool);
    }
}

} // namespace

TrackToolPlayer::TrackToolPlayer(IDrawingSurface& target, float drawScale, const std::string& assetPath)
    : surface(target), scale(drawScale), penSize(DrawingToolSize::DEFAULT_SIZE)
{
    add(tools, kPencil, PencilTool::create(assetPath));
    add(tools, 2, HighlighterTool::create(assetPath));
    add(tools, 3, TextureBrushTool::create(assetPath));
    add(tools, 4, PatternFillTool::create(assetPath));
    add(tools, 10, PixelTool::create(assetPath, false));
    add(tools, 11, LiteBriteTool::create(assetPath));
    add(tools, 12, ScatterTool::create(assetPath));
    selectTool(kPencil);
    surface.setToolColor(0x000000);
    applyPenSize(penSize);
}

TrackToolPlayer::~TrackToolPlayer() = default;

IDrawingTool* TrackToolPlayer::getTool(int toolId) const
{
    const auto found = tools.find(toolId);
    return found != tools.end() ? found->second.get() : nullptr;
}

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
        canvasWidth = command.width;
        canvasHeight = command.height;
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
        endStroke();
        surface.clear(kPaperColor);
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
