// The 2D display: one SDL window and renderer for the whole run (or a headless software
// surface), the virtual resolution, the draw state, textures and quad submission.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Blend modes, numbered as the engine's data numbers them.
enum class BlendMode : int { Mask = 1, Solid = 2, Alpha = 3, Light = 4, Shade = 5 };

// The state every drawing call applies. Positions are in virtual units (see
// SetVirtualResolution); rotation is in degrees, clockwise on screen.
struct DrawState {
  uint8_t r = 255, g = 255, b = 255;
  float alpha = 1.0f;
  BlendMode blend = BlendMode::Alpha;
  float rotation = 0.0f;
  float scaleX = 1.0f, scaleY = 1.0f;
  float handleX = 0.0f, handleY = 0.0f;  // handle of shapes without their own (rectangles)
  float originX = 0.0f, originY = 0.0f;  // added to every drawing position
  float lineWidth = 1.0f;
};

// The current draw state; change it directly or through the setters below.
DrawState& GetDrawState();
void ResetDrawState();
void SetColor(int r, int g, int b);
void SetAlpha(float alpha);
void SetBlend(BlendMode mode);
void SetRotation(float degrees);
void SetScale(float sx, float sy);
void SetHandle(float x, float y);
void SetOrigin(float x, float y);
void SetLineWidth(float width);

// A texture owned by the renderer. It outlives graphics toggles (the renderer stays);
// once graphics are closed it draws nothing.
class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Replaces all pixels (straight RGBA, Width() x Height()).
  bool Update(const uint8_t* rgba);
  void* Native() const;  // the SDL_Texture (platform code only)

 private:
  friend std::shared_ptr<Texture> CreateTexture(int, int, const uint8_t*, bool);
  Texture() = default;
  void* tex_ = nullptr;
  int width_ = 0, height_ = 0;
  unsigned generation_ = 0;
};
using TexturePtr = std::shared_ptr<Texture>;

// A texture from straight (not premultiplied) RGBA pixels, row by row, top first.
// `smooth` selects linear filtering. Null when no graphics are open or on failure.
TexturePtr CreateTexture(int width, int height, const uint8_t* rgba, bool smooth = true);

// One vertex of submitted geometry: position in virtual units (final, the draw state's
// transform already applied by the caller), texture coordinates 0..1.
struct Vertex {
  float x = 0, y = 0;
  float u = 0, v = 0;
};

// Applies the draw state's scale and rotation to the local point (lx, ly) and moves it to
// (x, y) plus the origin: the virtual position where that point of a shape is drawn.
void TransformPoint(float lx, float ly, float x, float y, float& outX, float& outY);

// Draws a rectangle of w x h virtual units whose local point (handleX, handleY) sits at
// (x, y), transformed by the draw state (scale, rotation, origin), tinted with its colour and
// alpha, blended with its mode. `tex` may be null (a filled rectangle); u0, v0, u1, v1 select
// the part of the texture (0..1).
void DrawTexturedQuad(const Texture* tex, float x, float y, float w, float h, float handleX,
                      float handleY, float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1);

// Draws triangles (three indices each) with the draw state's colour, alpha and blend mode.
// Vertex positions are final virtual positions (see TransformPoint).
void DrawGeometry(const Texture* tex, const Vertex* vertices, int vertexCount,
                  const int* indices, int indexCount);

// One vertex of a batch of differently tinted shapes: final virtual position, straight
// RGBA colour, texture coordinates 0..1.
struct ColorVertex {
  float x = 0, y = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

// Draws quadCount quads of four vertices each (corners in order around the quad) with their
// own colours and the draw state's blend mode, in one submission. `tex` may be null.
void DrawColorQuads(const Texture* tex, const ColorVertex* vertices, int quadCount);

// A filled rectangle with the draw state's handle, transform and colour.
void DrawRect(float x, float y, float w, float h);

// Geometry that reached the renderer since the last reset: submissions (one a quad) and
// triangles. Benchmarks check with it that both sides of a comparison draw the same.
struct DrawCounts {
  uint64_t submissions = 0, triangles = 0;
  bool operator==(const DrawCounts&) const = default;
};
DrawCounts GetDrawCounts();
void ResetDrawCounts();
// While set, every submission that reaches the renderer is also passed to the recorder (the
// draw state is the one it is drawn with). An empty recorder clears it.
using GeometryRecorder = std::function<void(const Texture* tex, const Vertex* vertices, int vertexCount,
                                            const int* indices, int indexCount)>;
void SetGeometryRecorder(GeometryRecorder recorder);
// The same for DrawColorQuads (batches of tinted quads), with the blend they were drawn with.
using ColorQuadsRecorder = std::function<void(const Texture* tex, const ColorVertex* vertices, int quadCount)>;
void SetColorQuadsRecorder(ColorQuadsRecorder recorder);

// --- The display ---

struct DisplaySize {
  int width = 0, height = 0;
};
// Size of the desktop the window opens on (the headless size when headless).
DisplaySize DesktopSize();

// Opens the window (the first call creates it and its renderer: opengl, else software) or
// changes the open one in place: size, full screen (at the desktop size) or windowed.
// A window is paced to `hertz` frames a second by Flip; full screen waits for the vertical
// blank when the renderer can. The virtual resolution becomes width x height.
bool OpenGraphics(int width, int height, bool fullscreen, int hertz = 60);
// The test form of the display: while set, OpenGraphics draws into an in-memory surface
// (software renderer, no window, no SDL video) and DesktopSize reports the given desktop.
// Changing the size there makes a new surface and renderer (older textures draw nothing).
struct HeadlessDisplay {
  int desktopWidth = 1024, desktopHeight = 768;
  bool fullScreenFails = false;  // OpenGraphics refuses full screen
};
void SetHeadlessDisplay(const HeadlessDisplay* display);  // null: the real display
// SetHeadlessDisplay (desktop = the size) and OpenGraphics(width, height, windowed).
bool OpenHeadlessGraphics(int width, int height);
// Renderer choice for a window: the SDL_RENDER_DRIVER hint first when set, then opengl, then
// software. An opengl renderer that is a software rasteriser (llvmpipe, softpipe: no GPU, or
// under Xvfb) is dropped for SDL's software renderer, unless the hint asked for opengl.
std::vector<std::string> RendererOrder(std::string_view hint);
// True for the renderer string of a software OpenGL rasteriser.
bool IsSoftwareRasterizer(std::string_view glRenderer);
// Destroys renderer and window (end of run, tests). Textures then draw nothing.
void CloseGraphics();
bool GraphicsOpen();
bool IsFullScreen();
bool IsHeadless();
std::string RendererName();  // "opengl", "software"...; "" when closed
void* NativeRenderer();       // the SDL_Renderer (platform code, benchmarks); null when closed

// Real size of the drawing area in pixels.
int GraphicsWidth();
int GraphicsHeight();
// Called after the real size changed on its own (window manager, full-screen switch).
void SetDisplayChangedHandler(std::function<void()> handler);

struct Pixels;
// The window's icon from straight RGBA pixels; kept for a window opened later. False for no pixels.
bool SetWindowIcon(const Pixels& icon);
// Size of the icon set last (0 x 0 when none), in the headless form too.
int WindowIconWidth();
int WindowIconHeight();

// The window caption (also the application's title for later windows).
void SetAppTitle(const std::string& title);
const std::string& AppTitle();

// The virtual space that is mapped onto the whole drawing area (non-uniform when the
// aspects differ). Defaults to the real size.
void SetVirtualResolution(float width, float height);
float VirtualResolutionWidth();
float VirtualResolutionHeight();
// The pointer in virtual units; moving it warps the system pointer.
float VirtualMouseX();
float VirtualMouseY();
void MoveVirtualMouse(float x, float y);

// Clipping rectangle in virtual units (drawing outside it is discarded).
void SetViewport(int x, int y, int w, int h);
void GetViewport(int& x, int& y, int& w, int& h);

void SetClsColor(int r, int g, int b);
void GetClsColor(int& r, int& g, int& b);
// Clears the whole drawing area (not only the viewport) with the clear colour.
void Cls();
// Shows the frame, processes pending system messages and paces a window to its rate.
void Flip();

// Shows or hides the system pointer over the window.
void ShowPointer(bool show);

// Reads pixels of the current frame (real pixels, before Flip) as straight RGBA.
bool GrabPixels(int x, int y, int w, int h, std::vector<uint8_t>& rgba);

} // namespace plat
