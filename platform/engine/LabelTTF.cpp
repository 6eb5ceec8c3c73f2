/*
 * Renders a string into an alpha texture and shows it through the sprite. The setters store a
 * value and call `updateTexture`, which renders into a new texture, hands it to the sprite and
 * fits the rectangle to it. That texture carries a reload handler holding a plain pointer to the
 * label, so the handler is cleared before the label drops the texture or is destroyed.
 */
#include "platform/engine/LabelTTF.h"

#include "platform/engine/Director.h"
#include "platform/engine/FileUtils.h"

#include <cmath>

namespace engine {

namespace {

std::string& defaultFontFile()
{
    static std::string path;
    return path;
}

// An absolute path to a missing file still goes through the lookup, then to the default. The
// result is empty if no default was set.
std::string fontPathFor(const std::string& name)
{
    FileUtils* files = FileUtils::sharedFileUtils();
    if (files->isAbsolutePath(name) && files->isFileExist(name)) {
        return name;
    }
    const std::string found = name.empty() ? std::string() : files->fullPathForFilename(name);
    return found.empty() ? defaultFontFile() : found;
}

} // namespace

void LabelTTF::setDefaultFontFile(const std::string& path)
{
    defaultFontFile() = path;
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize,
                           const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    auto* label = new LabelTTF();
    if (!label->init()) {
        label->release();
        return nullptr;
    }
    label->text = text;
    label->fontName = fontName;
    label->fontSize = fontSize;
    label->dimensions = dimensions;
    label->hAlign = hAlign;
    label->vAlign = vAlign;
    label->updateTexture();
    label->autorelease();
    return label;
}

LabelTTF::~LabelTTF()
{
    // Another owner may keep the texture longer than the label lives, and its handler would then
    // call into a destroyed object.
    if (Texture2D* texture = getTexture()) {
        texture->setReloadHandler(nullptr);
    }
}

void LabelTTF::setString(const std::string& value)
{
    if (value != text) {
        text = value;
        updateTexture();
    }
}

void LabelTTF::setFontName(const std::string& value)
{
    fontName = value;
    updateTexture();
}

void LabelTTF::setFontSize(float value)
{
    fontSize = value;
    updateTexture();
}

void LabelTTF::setDimensions(const Size& value)
{
    dimensions = value;
    updateTexture();
}

void LabelTTF::setHorizontalAlignment(TextHAlignment value)
{
    hAlign = value;
    updateTexture();
}

void LabelTTF::setVerticalAlignment(TextVAlignment value)
{
    vAlign = value;
    updateTexture();
}

bool LabelTTF::renderInto(Texture2D& texture) const
{
    const float scale = Director::sharedDirector()->getContentScaleFactor();
    TextBitmap bitmap;
    // Points become whole pixels here: size 12.5 at scale 1.5 is 18.75, rounded to 19. Dimensions
    // of 0 stay 0.
    const bool ok = TextRenderer::shared().render(
        text, fontPathFor(fontName), static_cast<int>(std::lround(fontSize * scale)),
        static_cast<int>(std::lround(dimensions.width * scale)), static_cast<int>(std::lround(dimensions.height * scale)),
        hAlign, vAlign, bitmap);
    if (!ok || bitmap.width <= 0) {
        // Nothing to show: a transparent pixel keeps the texture valid.
        const unsigned char clear = 0;
        texture.initWithData(&clear, PixelFormat::A8, 1, 1, Size());
    } else {
        // Dividing by the scale turns pixels back into points: a bitmap 48 pixels wide at scale 2
        // is 24 points wide.
        texture.initWithData(bitmap.coverage.data(), PixelFormat::A8, bitmap.width, bitmap.height,
                             Size(bitmap.width / scale, bitmap.height / scale));
    }
    // Reloading renders the text again; no copy of the pixels is needed.
    texture.dropReloadData();
    return ok;
}

void LabelTTF::updateTexture()
{
    RefPtr<Texture2D> texture = Texture2D::create();
    renderInto(*texture);
    // Must come before `setTexture`, after which `getTexture` no longer gives the old texture.
    if (Texture2D* old = getTexture()) {
        old->setReloadHandler(nullptr);
    }
    texture->setReloadHandler([this](Texture2D& reloaded) { renderInto(reloaded); });
    setTexture(texture.get());
    // The new text may have another size, so the rectangle is set again each time.
    const Size size = texture->getContentSize();
    setTextureRect(Rect(0, 0, size.width, size.height));
}

} // namespace engine
