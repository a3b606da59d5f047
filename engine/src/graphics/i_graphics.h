#pragma once
// The drawing interface that the logic, the views and the units use. Its one
// implementation is the graphics object (graphics.h), reached through
// getGraphics().

#include <vector>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "base/singleton.h"
#include "graphics/rect.h"
#include "particles/particle_kit.h"
#include "platform/gfx/gfx_device.h"

namespace Engine
{

class cTexture;
class cShader;
class cMask;
class iMesh;
class cAnimation;
struct sTextureLock;
enum PixelFormat : Int;
// The record of a particle effect drawn in this frame (pyro_data.h).
struct sPyroData;

// A diagnostic text at a screen position, in a colour.
struct sDiagnosticText
{
    WString text;
    // Screen pixels.
    Vector2 position;
    DXColor color;
};

// Extra vertex-shader constants set before a chunk is drawn: count four-float
// registers from firstRegister on, read from data.
struct sShaderConstant
{
    UInt firstRegister = 0;
    const void* data = nullptr;
    UInt count = 0;
};
using ShaderConstantList = std::vector<sShaderConstant>;

// The render flags of a sprite, a unit or an effect: a view's "RenderType".
// They are part of a chunk's key; the drawing pass turns them into states.
enum eRenderFlags : UInt
{
    // Blends source x DESTCOLOR + destination x SRCALPHA; point
    // magnification when the picture is scaled (full screen, shrunk window).
    RF_DEST_COLOR_POINT = 0x0001,
    // Alpha blending and alpha test off.
    RF_OPAQUE = 0x0002,
    // Drawn into the stencil buffer first, then drawn normally.
    RF_STENCIL_MASK = 0x0004,
    // Drawn only where the stencil holds 1.
    RF_MASKED = 0x0008,
    RF_LINEAR = 0x0020,
    // Blends source x DESTCOLOR + destination x SRCALPHA.
    RF_DEST_COLOR = 0x0040,
    RF_ANISOTROPIC = 0x0080,
    // Alpha-test reference 160.
    RF_ALPHA_REF_160 = 0x0100,
    // Mirrored texture addressing (tiled pictures).
    RF_MIRROR = 0x0200,
    // Alpha-test reference taken from the sprite's alpha reference.
    RF_ALPHA_REF = 0x0400,
    // Source x SRCALPHA + destination.
    RF_ADDITIVE = 0x0800,
    // Destination x SRCCOLOR.
    RF_MULTIPLY = 0x1000,
    // The unit casts a stencil shadow.
    RF_CAST_SHADOW = 0x4000,
    // Drawn before the shadow pass, so that shadows fall on it.
    RF_UNDER_SHADOW = 0x8000,
};

// One lighting set-up of the 3-D scene: its lights and ambient colour, read
// from the constants (sections "lightConfig" and "lights<n>").
struct sLightConfig
{
    std::vector<Platform::sGfxLight> lights;
    DXColor ambient;
};

class iGraphics : public cSingleton<iGraphics>
{
public:
    ~iGraphics() override {}

    // The particle kit's library, which loads effect files; null until the
    // device has been set up.
    virtual Engine::Particles::iParticleLibrary* getPyroLibrary() = 0;

    // A flat quad for the sprite batch, copied by value: the views keep one
    // per control. It owns one reference of its shader, so copies add one.
    struct sSprite
    {
        // Corner order of the quad.
        enum eCorner
        {
            TOP_LEFT = 0,
            TOP_RIGHT = 1,
            BOTTOM_LEFT = 2,
            BOTTOM_RIGHT = 3,
        };
        struct sCorner
        {
            // In logical-screen pixels.
            Vector2 position;
            DWORD color = 0xFFFFFFFFu;
        };

        sSprite() = default;
        sSprite(const sSprite& _other);
        sSprite(sSprite&& _other) noexcept;
        sSprite& operator=(const sSprite& _other);
        sSprite& operator=(sSprite&& _other) noexcept;
        // Gives up the shader's reference.
        ~sSprite();

        sCorner corners[4];
        // Cells along each side of the tessellation.
        UInt subdivisions = 1;
        // Vertex shader to draw with, or none; the record holds one reference.
        cShader* shader = nullptr;
        // Texture coordinates of the top-left and bottom-right corners, in
        // units of the image (0..1 covers it).
        Vector2 uv0;
        Vector2 uv1 = Vector2(1.0f, 1.0f);
        // Set before the chunk is drawn; must live until the frame is drawn.
        const ShaderConstantList* shaderConstants = nullptr;
    };

    // A mesh drawn among the sprites, described by its control and passed by
    // reference: the graphics object keeps pointers to it until the frame is
    // drawn, and the pick pass writes the unit's pick colour back into it.
    struct sUnit
    {
        iMesh* mesh = nullptr;
        // Null draws the mesh statically.
        cAnimation* animation = nullptr;
        cTexture* texture = nullptr;
        // The faces of the unit's shadow volume, three points per triangle,
        // in the coordinates of the 2-D scene; null casts no shadow.
        const std::vector<Vector3>* shadowVolume = nullptr;
        Float animationTime = 0.0f;
        // Model to scene.
        Matrix4 world;
        Platform::sGfxMaterial material;
        Bool lighting = false;
        UInt lightTable = 0;
        // One matrix per bone of the animation that played before the current
        // one, blended in with blendWeight (1 at the change, falling to 0).
        std::vector<Matrix4> previousPose;
        Float blendWeight = 0.0f;
        // One search position per animation track, owned by the control.
        UInt* keyHints = nullptr;
        Bool pickable = false;
        // The colour the last pick pass gave the unit (ARGB); 0 is none.
        // Written by the pick pass through the record it was handed.
        mutable DWORD pickColor = 0;
    };

    // Level 0 of the texture, locked whole; unlockTexture gives it back.
    virtual sTextureLock lockTexture(cTexture* _texture) = 0;
    virtual void unlockTexture(cTexture* _texture) = 0;

    // A frame: beginRender shows the previous frame and opens a new one
    // (unless the device is lost), endRender draws what the frame collected.
    virtual void beginRender() = 0;
    virtual void endRender() = 0;

    // The logical screen that every view draws in (800 x 600 by default).
    virtual Int getScreenHeight() const = 0;
    virtual Int getScreenWidth() const = 0;

    // Asks for a device reset at the next frame, after the settings key
    // "fullscreen" has been given its new value.
    virtual void requestReset(Bool _request) = 0;
    virtual Bool isResetRequested() const = 0;

    virtual UInt getReserveSpriteCount() const = 0;
    virtual void setReserveSpriteCount(UInt _count) = 0;

    // Writes the area (logical screen; all four 0: the whole screen) of the
    // picture last shown as a JPEG file of quality 80 under the name, relative
    // to the writable folder. An empty name does nothing. A failed capture or
    // write raises the reason and leaves any earlier file of that name as it
    // was.
    virtual void screenshot(const WString& _name, const Rect& _area) = 0;

    virtual Bool hasStencil() const = 0;

    // Opens a unit chunk for the record, so that the mesh is drawn between
    // the sprites submitted before and after it; nothing outside a frame.
    virtual void render(const sUnit& _unit, UInt _flags, Byte _alpha_ref) = 0;
    // Queues the effect, drawn in its place among the sprites; nothing
    // outside a frame. The record must live unchanged until the frame is
    // drawn.
    virtual void render(sPyroData& _data) = 0;

    // Appends a sprite to the frame; nothing happens outside a frame. The
    // texture (or none) and the records the sprite points to must live until
    // the frame is drawn. _alpha_ref is the alpha-test reference of
    // RF_ALPHA_REF.
    virtual void render(const sSprite& _p, cTexture* _texture, UInt _flags, Byte _alpha_ref) = 0;
    // The same with the texture named: an empty name draws without texture
    // and with _alpha_ref; a named texture draws with alpha reference 0.
    virtual void render(const sSprite& _p, const String& _texture, UInt _flags,
                        Byte _alpha_ref) = 0;

    // A text drawn at a screen position in the frame it is added to.
    virtual void textOut(const sDiagnosticText& _diagnostics) = 0;
    // A line of text drawn at the top-left corner at the end of the frame.
    virtual void textOut(const WString& _string) = 0;

    // Where the drawing area lies on the desktop, in pixels.
    virtual void getScreenPosition(Rect& _result) = 0;
    virtual Bool isFullscreen() const = 0;
    // Wire-frame fill mode on or off.
    virtual void showTriangles(Bool _is_show) = 0;
    // Hold their places; they have no effect.
    virtual void setFlag(Bool _flag) = 0;
    virtual Bool getFlag() const = 0;

    // Pixel masks, read straight from the image file each time (nothing is
    // cached). getMask: one entry per pixel, set where its alpha is not 0.
    // getColorMask: every pixel's colour, row by row, and the image's size.
    // A file with "PVR!" at bytes 44 to 47 leaves the outputs as they were.
    virtual void getMask(const String& _texture, cMask& _res) = 0;
    virtual void getColorMask(const String& _texture, std::vector<DXColor>& _res, UInt& _width,
                              UInt& _height) = 0;

    // Whether the logical window with its frame fits the desktop's work area
    // (always true when _force is).
    virtual Bool fitsDesktop(Bool _force) = 0;
    // Window position (relative to the drawing area's top-left corner) to the
    // logical screen, and logical screen to desktop position.
    virtual void screenToWorld(const Vector2& _screen, Vector2& _world) = 0;
    virtual void worldToScreen(const Vector2& _world, Vector2& _screen) = 0;
    // Whether the full-screen bars are drawn with their textures.
    virtual Bool isBorderTextured() const = 0;
    virtual void setBorderTextured(Bool _textured) = 0;

    // The colour of the pick buffer under screen point (_x, _y) as the last
    // drawn frame left it: a unit's pick colour, or 0 when nothing can be
    // read there (no pick buffer, a point beyond the screen).
    virtual UInt readPickPixel(UInt _x, UInt _y) = 0;

    virtual const Matrix4& getScreenTransform() const = 0;
    virtual const Matrix4& getProjectionMatrix() const = 0;
    virtual const Matrix4& getViewMatrix() const = 0;

    // Makes a blank single-level 32-bit texture in the managed pool.
    virtual void createTexture(UInt width, UInt height, PixelFormat pixelFormat,
                               Platform::iGfxTexture*& _res) = 0;

    const std::vector<sLightConfig>& getLightConfigs() const { return m_light_configs; }

protected:
    // Filled from the constants at every reading of the graphics settings.
    std::vector<sLightConfig> m_light_configs;
};

// Run when a graphics object shuts its particle library down: the effect
// files that library loaded go with it, so whoever keeps them must forget
// them. One callback for the process; null runs none.
using fPyroLibraryGone = void (*)();
void setPyroLibraryGone(fPyroLibraryGone _callback);

// The graphics object, or none before it is created and after it is deleted.
inline iGraphics* getGraphics()
{
    return iGraphics::instance();
}

}  // namespace Engine
