/*
 * Turns painted pictures into one texture and the property list that locates them. The pictures'
 * sizes go to the packer, which answers with rectangles in the same order, so one index links an
 * entry, its pixels and its place throughout. The PNG is written first, and if that fails the list
 * is not attempted.
 */
#include "AtlasWriter.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <sstream>

namespace {

// Quotes pass through unescaped, which is enough because the results go between tags and not into
// attributes.
std::string escapeXml(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string pair(int a, int b)
{
    return "{" + std::to_string(a) + "," + std::to_string(b) + "}";
}

bool writePng(const std::string& path, const Picture& picture, std::string& error)
{
    png_image image;
    // libpng expects the fields not set below, such as its opaque pointer, to be zero.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    image.format = PNG_FORMAT_RGBA;
    // The stride counts components, four to an RGBA pixel. On failure libpng leaves its reason in
    // image.message.
    if (!png_image_write_to_file(&image, path.c_str(), 0, picture.rgba.data(), picture.width * 4, nullptr)) {
        error = "cannot write " + path + ": " + image.message;
        return false;
    }
    return true;
}

} // namespace

bool AtlasWriter::write(const std::string& directory, const std::string& baseName,
                        const std::vector<AtlasEntry>& entries, std::string& error)
{
    std::vector<PackedRect> sizes;
    for (const AtlasEntry& e : entries) {
        sizes.push_back(PackedRect{0, 0, e.picture.width, e.picture.height});
    }
    const AtlasLayout layout = AtlasPacker::pack(sizes);

    // A new Picture is filled with zeros, so the gaps and the unused space stay fully transparent.
    Picture texture(layout.width, layout.height);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Picture& p = entries[i].picture;
        const PackedRect& r = layout.rects[i];
        for (int row = 0; row < p.height; ++row) {
            // Both sides hold four bytes a pixel, so a row copies in one piece. With a texture 32
            // wide and a rectangle at (14,2), the first row lands at byte (2 * 32 + 14) * 4 = 312.
            std::memcpy(&texture.rgba[(std::size_t(r.y + row) * std::size_t(texture.width) + std::size_t(r.x)) * 4],
                        &p.rgba[std::size_t(row) * std::size_t(p.width) * 4], std::size_t(p.width) * 4);
        }
    }
    const std::string textureName = baseName + ".png";
    if (!writePng(directory + "/" + textureName, texture, error)) {
        return false;
    }

    std::ostringstream plist;
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
             "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
             "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
             "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const PackedRect& r = layout.rects[i];
        // pair() adds the inner braces, so a 10 by 10 picture at (2,2) gives {{2,2},{10,10}}.
        // Pictures are neither trimmed nor turned, hence the zero offset and a source size equal
        // to the packed size.
        plist << "\t\t<key>" << escapeXml(entries[i].frameName) << "</key>\n\t\t<dict>\n"
              << "\t\t\t<key>frame</key>\n\t\t\t<string>{" << pair(r.x, r.y) << "," << pair(r.width, r.height)
              << "}</string>\n"
              << "\t\t\t<key>offset</key>\n\t\t\t<string>{0,0}</string>\n"
              << "\t\t\t<key>rotated</key>\n\t\t\t<false/>\n"
              << "\t\t\t<key>sourceColorRect</key>\n\t\t\t<string>{{0,0}," << pair(r.width, r.height)
              << "}</string>\n"
              << "\t\t\t<key>sourceSize</key>\n\t\t\t<string>" << pair(r.width, r.height) << "</string>\n"
              << "\t\t</dict>\n";
    }
    plist << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n"
          << "\t\t<key>format</key>\n\t\t<integer>2</integer>\n"
          << "\t\t<key>size</key>\n\t\t<string>" << pair(layout.width, layout.height) << "</string>\n"
          << "\t\t<key>textureFileName</key>\n\t\t<string>" << escapeXml(textureName) << "</string>\n"
          << "\t</dict>\n</dict>\n</plist>\n";

    const std::string plistPath = directory + "/" + baseName + ".plist";
    std::ofstream out(plistPath, std::ios::binary);
    out << plist.str();
    if (!out) {
        error = "cannot write " + plistPath;
        return false;
    }
    return true;
}
