// Test-only natives of class com.brenk.quill.test.MatchProbe, for the scripted match and the
// soak: where the visible nodes are that show a text or are of a class (the words to pick, the
// tools to choose), where the drawing controls' buttons are, the drawing area's canvas as a
// picture, how many engine nodes and GL objects exist, and the C allocator's free pages handed
// back to the system before resident memory is read.

#include "app/GameApplication.h"
#include "bridge/JavaString.h"
#include "gameboard/GameboardModel.h"
#include "model/Model.h"
#include "screens/ColorSwatch.h"
#include "screens/DrawingArea.h"
#include "screens/DrawingControlToolsScroller.h"
#include "screens/DrawingControls.h"
#include "screens/SharedDrawingArea.h"

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"
#include "platform/engine/LabelTTF.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"

#include <GLES2/gl2.h>
#include <cxxabi.h>
#include <jni.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace {

std::string className(const engine::Node& node)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(node).name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(node).name());
}

// The first text shown by the node or a visible node under it.
std::string textOf(const engine::Node& node)
{
    if (const auto* label = dynamic_cast<const engine::LabelTTF*>(&node)) {
        return label->getString();
    }
    for (const engine::RefPtr<engine::Node>& child : node.getChildren()) {
        if (child->isVisible()) {
            std::string text = textOf(*child);
            if (!text.empty()) {
                return text;
            }
        }
    }
    return std::string();
}

// "LEFT TOP WIDTH HEIGHT TEXT": the node's content box in view pixels (y down) and a text.
std::string describe(const engine::Node& node, const std::string& text)
{
    const engine::AffineTransform toWorld = node.nodeToWorldTransform();
    const engine::Size& size = node.getContentSize();
    const engine::Director* director = engine::Director::sharedDirector();
    float left = 0, top = 0, right = 0, bottom = 0;
    const engine::Vec2 corners[] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    for (int i = 0; i < 4; ++i) {
        const engine::Vec2 view = director->convertToUI(toWorld.apply(corners[i]));
        left = i == 0 ? view.x : std::min(left, view.x);
        right = i == 0 ? view.x : std::max(right, view.x);
        top = i == 0 ? view.y : std::min(top, view.y);
        bottom = i == 0 ? view.y : std::max(bottom, view.y);
    }
    return std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right - left) + " " +
           std::to_string(bottom - top) + " " + text;
}

std::string describe(const engine::Node& node)
{
    return describe(node, textOf(node));
}

// Visible nodes under `node` whose class is `query` or which show the text `query`.
void findNodes(const engine::Node& node, const std::string& query, std::vector<std::string>& out)
{
    if (!node.isVisible()) {
        return;
    }
    const auto* label = dynamic_cast<const engine::LabelTTF*>(&node);
    if (className(node) == query || (label && label->getString() == query)) {
        out.push_back(describe(node));
    }
    for (const engine::RefPtr<engine::Node>& child : node.getChildren()) {
        findNodes(*child, query, out);
    }
}

// The first visible node of type T under `node`.
template <class T>
T* findFirst(engine::Node& node)
{
    if (!node.isVisible()) {
        return nullptr;
    }
    if (auto* found = dynamic_cast<T*>(&node)) {
        return found;
    }
    for (const engine::RefPtr<engine::Node>& child : node.getChildren()) {
        if (T* found = findFirst<T>(*child)) {
            return found;
        }
    }
    return nullptr;
}

bool shownInScene(const engine::Node* node)
{
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
        if (dynamic_cast<const engine::Scene*>(node)) {
            return true;
        }
    }
    return false;
}

// The drawing controls' parts by the names the tests use.
engine::Node* drawingControl(engine::Node& scene, const std::string& name)
{
    DrawingControls* controls = findFirst<DrawingControls>(scene);
    DrawingControlTools* tools = controls ? controls->getTools() : nullptr;
    if (!tools) {
        return nullptr;
    }
    const std::pair<const char*, engine::Node*> parts[] = {
        {"undo", tools->getUndoButton()}, {"trash", tools->getTrashButton()}, {"done", tools->getDoneButton()},
        {"tool", tools->getToolButton()}, {"size", tools->getSizeSlider()},   {"palette", controls->getColors()}};
    for (const auto& part : parts) {
        if (name == part.first) {
            return part.second;
        }
    }
    return nullptr;
}

// Every visible node of type T under `node`.
template <class T>
void findAll(engine::Node& node, std::vector<T*>& out)
{
    if (!node.isVisible()) {
        return;
    }
    if (auto* found = dynamic_cast<T*>(&node)) {
        out.push_back(found);
    }
    for (const engine::RefPtr<engine::Node>& child : node.getChildren()) {
        findAll(*child, out);
    }
}

jobjectArray stringArray(JNIEnv* env, const std::vector<std::string>& texts)
{
    jclass stringClass = env->FindClass("java/lang/String");
    jobjectArray array = env->NewObjectArray(jsize(texts.size()), stringClass, nullptr);
    env->DeleteLocalRef(stringClass);
    for (std::size_t i = 0; array && i < texts.size(); ++i) {
        jstring text = flarion::newJavaString(env, texts[i]);
        env->SetObjectArrayElement(array, jsize(i), text);
        env->DeleteLocalRef(text);
    }
    return array;
}

// Names 1 to this many are asked about; the game makes far fewer objects of any kind.
constexpr GLuint kScannedNames = 1 << 16;

jint countNames(GLboolean (*isObject)(GLuint))
{
    jint count = 0;
    for (GLuint name = 1; name <= kScannedNames; ++name) {
        count += isObject(name) ? 1 : 0;
    }
    return count;
}

} // namespace

extern "C" {

// The device's own writable directory (auto-recovery saves), as the platform gives each app one.
JNIEXPORT void JNICALL Java_com_brenk_quill_test_MatchProbe_useWritableDirectory(JNIEnv* env, jclass, jstring directory)
{
    std::string path = flarion::readJavaString(env, directory);
    if (!path.empty() && path.back() != '/') {
        path += '/';
    }
    engine::FileUtils::sharedFileUtils()->setWritablePath(path);
}

JNIEXPORT jobjectArray JNICALL Java_com_brenk_quill_test_MatchProbe_findNodes(JNIEnv* env, jclass, jstring query)
{
    std::vector<std::string> found;
    if (engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene()) {
        findNodes(*scene, flarion::readJavaString(env, query), found);
    }
    return stringArray(env, found);
}

JNIEXPORT jobjectArray JNICALL Java_com_brenk_quill_test_MatchProbe_toolButtons(JNIEnv* env, jclass)
{
    std::vector<std::string> found;
    engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
    DrawingControlToolsScroller* scroller = scene ? findFirst<DrawingControlToolsScroller>(*scene) : nullptr;
    if (scroller) {
        std::vector<UIControlButton*> buttons;
        findAll(*scroller, buttons);
        for (UIControlButton* button : buttons) {
            const std::string key = scroller->getNodeToolKey(button);
            if (!key.empty() && shownInScene(button)) {
                found.push_back(describe(*button, key));
            }
        }
    }
    return stringArray(env, found);
}

JNIEXPORT jobjectArray JNICALL Java_com_brenk_quill_test_MatchProbe_colorSwatches(JNIEnv* env, jclass)
{
    std::vector<std::string> found;
    if (engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene()) {
        std::vector<ColorSwatch*> swatches;
        findAll(*scene, swatches);
        for (ColorSwatch* swatch : swatches) {
            if (swatch->holdsInk()) {
                found.push_back(describe(*swatch, swatch->getInventoryVO().productKey));
            }
        }
    }
    return stringArray(env, found);
}

JNIEXPORT jstring JNICALL Java_com_brenk_quill_test_MatchProbe_drawingControl(JNIEnv* env, jclass, jstring name)
{
    engine::Scene* scene = engine::Director::sharedDirector()->getRunningScene();
    engine::Node* control = scene ? drawingControl(*scene, flarion::readJavaString(env, name)) : nullptr;
    return flarion::newJavaString(env, shownInScene(control) ? describe(*control) : std::string());
}

JNIEXPORT jboolean JNICALL Java_com_brenk_quill_test_MatchProbe_saveCanvas(JNIEnv* env, jclass, jstring path)
{
    DrawingArea* area = SharedDrawingArea::get();
    if (!area) {
        return JNI_FALSE;
    }
    area->saveSurfaceToDisk(flarion::readJavaString(env, path));
    return JNI_TRUE;
}

JNIEXPORT jint JNICALL Java_com_brenk_quill_test_MatchProbe_gameboardState(JNIEnv*, jclass)
{
    if (!GameApplication::sharedGameApplication()) {
        return -1;
    }
    GameboardModel* model = Model::sharedModel()->get<GameboardModel>(Model::SLOT_GAMEBOARD);
    return model ? jint(model->getState()) : -1;
}

JNIEXPORT jboolean JNICALL Java_com_brenk_quill_test_MatchProbe_penIsDown(JNIEnv*, jclass)
{
    DrawingArea* area = SharedDrawingArea::get();
    return area && area->getIsPenDown() ? JNI_TRUE : JNI_FALSE;
}

// glibc keeps the pages of freed blocks inside its heaps; a new GL context after a lost one
// allocates the driver's memory anew elsewhere in them, so without this resident memory would
// count what the process freed at every context loss.
JNIEXPORT void JNICALL Java_com_brenk_quill_test_MatchProbe_releaseFreeMemory(JNIEnv*, jclass)
{
    // The frames in flight done first, so the driver holds no more than its resting state.
    glFinish();
    malloc_trim(0);
}

JNIEXPORT jlong JNICALL Java_com_brenk_quill_test_MatchProbe_liveNodes(JNIEnv*, jclass)
{
    return jlong(engine::Node::getLiveCount());
}

JNIEXPORT jintArray JNICALL Java_com_brenk_quill_test_MatchProbe_glObjects(JNIEnv* env, jclass)
{
    const jint counts[] = {countNames(glIsTexture), countNames(glIsBuffer), countNames(glIsFramebuffer),
                           countNames(glIsRenderbuffer), countNames(glIsProgram), countNames(glIsShader)};
    jintArray array = env->NewIntArray(6);
    if (array) {
        env->SetIntArrayRegion(array, 0, 6, counts);
    }
    return array;
}

} // extern "C"
