// The resource report: a listing in UTF-16 of the cached textures (largest
// first), meshes (most vertices first, then again by bones), animations (most
// tracks first) and the counts of fonts, sounds and documents. Fonts render
// targets and shaders are left out.

#include "resources/resource_report.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/error.h"
#include "base/text_format.h"
#include "files/string_io.h"
#include "resources/resource_kinds.h"
#include "resources/resource_manager.h"

namespace Engine
{

namespace
{

// The parameter is ULong to match %lu; the UInt counts widen when passed in.
WString number(ULong _value)
{
    return formatWide(u"%lu", _value);
}

// The length counts UTF-16 units, not bytes.
void writeText(iFile* _file, const WString& _text)
{
    writeWStringAsRaw(_file, _text.data(), ULong(_text.size()));
}

// This and the two records below hold copies of what the report prints, so the sorts move small
// values and leave the cache untouched.
struct sTextureEntry
{
    String name;
    UInt width = 0;
    UInt height = 0;
};

struct sMeshEntry
{
    String name;
    UInt vertices = 0;
    UInt triangles = 0;
    // Kept apart from the bone count, because a mesh may have a bone list that is empty: it is
    // then skinned with 0 bones.
    Bool skinned = false;
    UInt bones = 0;
};

struct sAnimationEntry
{
    String name;
    UInt tracks = 0;
    UInt keys = 0;
};

}  // namespace

// Multiplied in 64 bits: 32768 x 32768 at four bytes is 2^32, which would wrap to 0 in 32 bits but
// gives 4194304 KiB here. 64 x 32 gives 8, and 15 x 17, being 1020 bytes, gives 0.
UInt textureKiB(UInt _width, UInt _height)
{
    return UInt((std::uint64_t(_width) * _height * 4) / 1024);
}

WString keyText(const String& _key)
{
    WString result;
    result.reserve(_key.size());
    // The step through unsigned char matters where char is signed: byte 0xE9 would otherwise be
    // sign-extended to U+FFE9 instead of becoming U+00E9.
    for (char c : _key)
        result.push_back(char16_t(static_cast<unsigned char>(c)));
    return result;
}

WString textureReportLine(const String& _name, UInt _width, UInt _height)
{
    // Appended piece by piece: a literal + a temporary string makes GCC 12
    // warn of a copy of unbounded size under optimisation.
    WString line(u" ");
    line += number(_width);
    line += u"x";
    line += number(_height);
    // Lines the names up at tab stops of 8. " 64x32" has 6 characters and needs two tabs to reach
    // column 16; " 1024x512" has 9 and gets there with one.
    if (line.size() < 8)
        line += u"\t";
    line += u"\t'" + keyText(_name) + u"' (" + number(textureKiB(_width, _height)) + u"KiB)\r\n";
    return line;
}

WString meshReportLine(const String& _name, UInt _vertices, UInt _triangles, Bool _skinned,
                       UInt _bones)
{
    WString line = u" '" + keyText(_name) + u"' vertex=" + number(_vertices) + u" triangle=" +
                   number(_triangles);
    // A skinned mesh without bones still prints " bones=0", which tells it from an unskinned one.
    if (_skinned)
        line += u" bones=" + number(_bones);
    return line + u"\r\n";
}

WString animationReportLine(const String& _name, UInt _tracks, UInt _keys)
{
    return u" '" + keyText(_name) + u"' track=" + number(_tracks) + u", key_count=" +
           number(_keys) + u"\r\n";
}

// Walks the cache once to fill the lists and counters, then sorts, and only then writes. Resources
// forgotten by path are not listed, as they have left m_resources.
void cResourceManager::report(iFile* file)
{
    GUARD_BEGIN
    if (!file)
        throw "No file to write the resource report to.";
    std::vector<sTextureEntry> textures;
    std::vector<sMeshEntry> meshes;
    std::vector<sAnimationEntry> animations;
    UInt fonts = 0;
    UInt sounds = 0;
    UInt documents = 0;
    for (const auto& [key, resource] : m_resources)
    {
        switch (resource->getType())
        {
            case RT_TEXTURE:
            {
                // The cast is unchecked and rests on the type tag: whatever reports RT_TEXTURE
                // must implement iTextureResource. The mesh and animation cases rely on the same
                // rule.
                const Point2& size = static_cast<const iTextureResource*>(resource)->getSize();
                textures.push_back({key, UInt(size.x), UInt(size.y)});
                break;
            }
            case RT_MESH:
            {
                const iMeshResource* mesh = static_cast<const iMeshResource*>(resource);
                // Null means unskinned, so the pointer is tested before its size is read.
                const std::vector<Matrix4>* bones = mesh->getBones();
                meshes.push_back({key, mesh->getVertexCount(), mesh->getTriangleCount(),
                                  bones != nullptr, bones ? UInt(bones->size()) : 0});
                break;
            }
            case RT_ANIMATION:
            {
                const iAnimationResource* animation =
                    static_cast<const iAnimationResource*>(resource);
                animations.push_back({key, animation->getTrackCount(), animation->getMostKeys()});
                break;
            }
            case RT_FONT:
                ++fonts;
                break;
            case RT_SOUND:
                ++sounds;
                break;
            case RT_XML:
                ++documents;
                break;
            default:
                break;
        }
    }

    // Sorted by area, with the product in 64 bits so large sizes cannot wrap. 1024x256 and 512x512
    // both have 262144 pixels and tie; the stable sort then leaves them in the cache's key order.
    std::stable_sort(
        textures.begin(), textures.end(),
        [](const sTextureEntry& _a, const sTextureEntry& _b)
        { return std::uint64_t(_a.width) * _a.height > std::uint64_t(_b.width) * _b.height; });
    std::stable_sort(meshes.begin(), meshes.end(),
                     [](const sMeshEntry& _a, const sMeshEntry& _b)
                     { return _a.vertices > _b.vertices; });
    // Copied after the vertex sort, so the stable bone sort keeps that order among equals: of two
    // meshes with 30 bones, one with 900 vertices precedes one with 500. Meshes without bones end
    // up last.
    std::vector<sMeshEntry> by_bones = meshes;
    std::stable_sort(by_bones.begin(), by_bones.end(),
                     [](const sMeshEntry& _a, const sMeshEntry& _b)
                     { return _a.bones > _b.bones; });
    std::stable_sort(animations.begin(), animations.end(),
                     [](const sAnimationEntry& _a, const sAnimationEntry& _b)
                     { return _a.tracks > _b.tracks; });

    writeText(file, u"=============== TEXTURE LIST\r\n\r\n");
    // Adds up the truncated KiB of the single lines and truncates again to MiB: one 1000x1000
    // texture counts 3906 KiB and shows as 3 MiB. 64 bits wide so that many large textures cannot
    // overflow the sum.
    std::uint64_t texture_kib = 0;
    for (const sTextureEntry& texture : textures)
    {
        writeText(file, textureReportLine(texture.name, texture.width, texture.height));
        texture_kib += textureKiB(texture.width, texture.height);
    }
    writeText(file, u"\r\n Texture count = " + number(ULong(textures.size())) + u", memory = " +
                        number(ULong(texture_kib / 1024)) + u"MiB\r\n\r\n");

    writeText(file, u"=============== MESH LIST\r\n\r\n");
    for (const sMeshEntry& mesh : meshes)
        writeText(file, meshReportLine(mesh.name, mesh.vertices, mesh.triangles, mesh.skinned,
                                       mesh.bones));
    writeText(file, u"\r\n=============== MESH LIST( BONE SORT )\r\n\r\n");
    ULong vertex_count = 0;
    ULong anim_vertex_count = 0;
    ULong bone_count = 0;
    // The totals are taken in this loop alone; the list above holds the same meshes, and adding
    // there too would count each twice.
    for (const sMeshEntry& mesh : by_bones)
    {
        writeText(file, meshReportLine(mesh.name, mesh.vertices, mesh.triangles, mesh.skinned,
                                       mesh.bones));
        // Each mesh counts toward just one of the two vertex totals, so their sum is the vertex
        // count of all listed meshes.
        if (mesh.skinned)
        {
            anim_vertex_count += mesh.vertices;
            bone_count += mesh.bones;
        }
        else
        {
            vertex_count += mesh.vertices;
        }
    }
    writeText(file, u"\r\n Mesh count = " + number(ULong(meshes.size())) + u", vertex_count=" +
                        number(vertex_count) + u", anim_vertex_count=" + number(anim_vertex_count) +
                        u", bone_count=" + number(bone_count) + u"\r\n\r\n");

    writeText(file, u"=============== ANIMATION LIST\r\n\r\n");
    for (const sAnimationEntry& animation : animations)
        writeText(file, animationReportLine(animation.name, animation.tracks, animation.keys));
    writeText(file, u"\r\n===============\r\n\r\n");

    // Written last, so a listing that ends in "Done." got through every section; an exception on
    // the way leaves it out.
    writeText(file, u"\r\n Font count = " + number(fonts) + u"\r\n" + u" Sound count = " +
                        number(sounds) + u"\r\n" + u" Xml count = " + number(documents) +
                        u"\r\n Done.");
    GUARD_END("void cResourceManager::report(iFile *file)")
}

}  // namespace Engine
