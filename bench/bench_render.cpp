// Drawing one 1080 x 2400 frame of the sample's farm with its UI (the template the demo shows:
// 135 scene sprites through an orthographic camera, the coin bar and the buttons with their
// texts), against the same number of draws made straight with Cairo: each sprite's pixels
// painted through a pattern scaled into its place, each UI fill a rectangle, each text one
// layout shown. The target is at most 8 ms a frame on one core; the frame's draw calls are
// counted.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <pango/pangocairo.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/peer_compare.h"
#include "engine/assets/assets.h"
#include "engine/loop/runtime.h"
#include "engine/platform/device_simulator.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"

namespace RenderBench {

// Times the engine's renderer and a hand-written Cairo loop on one farm scene and compares the
// two. The fixture packs the template's folder into a temporary bundle, instantiates the farm from
// it and runs one frame. The first benchmark then draws that live scene, while the second takes
// only textures from the fixture and repeats the placements from literal lists, so a change to the
// template must be carried into those lists or the ratio compares different work. Setup stays
// outside both timed loops.
constexpr int kWidth = 1080;
constexpr int kHeight = 2400;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened yields an empty string, not an error.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The phone, the runtime and the farm template from demo/assets/farm_view, for one benchmark.
class Farm {
 public:
  Farm() : mPrevious(Engine::Platform::Install(MakePhone())) {
    const std::filesystem::path source = std::filesystem::path(SHELL_SOURCE_DIR) / "demo/assets";
    Engine::BundleWriter writer;
    for (const auto& entry : std::filesystem::directory_iterator(source / "farm_view")) {
      // The folder prefix becomes part of the asset name, and the LoadAsset and Texture calls
      // below must spell it the same way.
      const std::string name = "farm_view/" + entry.path().filename().string();
      if (!writer.Add(name, ReadFile(entry.path())).Ok()) throw std::runtime_error(name);
    }
    // The process id keeps two runs at the same time from overwriting each other's bundle.
    mBundlePath = std::filesystem::temp_directory_path() /
                  ("bench_render_" + std::to_string(::getpid()) + ".bundle");
    if (!writer.WriteTo(mBundlePath).Ok()) throw std::runtime_error("cannot write the bundle");
    mBundle = Engine::AssetBundle::LoadFromFile(mBundlePath);
    mRoot = mBundle->LoadAsset<Engine::ObjectTemplate>("farm_view/farm.prefab")->Instantiate();
    mRuntime.Frame(1.0 / 60);
  }
  ~Farm() {
    mRoot->Destroy();
    // The farm is destroyed and a frame run while the bundle is still loaded; the old platform
    // comes back last, after the runtime's final frame.
    mRuntime.Frame(1.0 / 60);
    mBundle->Unload(true);
    std::filesystem::remove(mBundlePath);
    Engine::Platform::Install(mPrevious);
  }
  Farm(const Farm&) = delete;
  Farm& operator=(const Farm&) = delete;

  std::shared_ptr<Engine::Texture> Texture(const std::string& name) const {
    return mBundle->LoadAsset<Engine::Sprite>(name)->GetTexture();
  }

 private:
  static std::shared_ptr<Engine::Platform> MakePhone() {
    Engine::DeviceProfile profile;
    // Must match the size given to the renderer and to the Cairo target, or the two sides draw
    // different frames.
    profile.facts.screen = {kWidth, kHeight, 420.0f};
    return std::make_shared<Engine::DeviceSimulator>(profile);
  }

  // Members initialize in this order, so the phone is already installed when mRuntime is
  // constructed.
  std::shared_ptr<Engine::Platform> mPrevious;
  Engine::Runtime mRuntime{1};
  std::filesystem::path mBundlePath;
  std::shared_ptr<Engine::AssetBundle> mBundle;
  std::shared_ptr<Engine::SceneObject> mRoot;
};

// Copies the texture into a new surface that the caller must destroy; the texture need not outlive
// the call.
cairo_surface_t* SurfaceOf(const Engine::Texture& texture) {
  const Engine::PngImage& image = texture.GetImage();
  cairo_surface_t* surface = cairo_image_surface_create(
      CAIRO_FORMAT_ARGB32, static_cast<int>(image.width), static_cast<int>(image.height));
  cairo_surface_flush(surface);
  auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
  // Cairo gives the stride in bytes and may pad rows, so it is turned into 32-bit pixels and used
  // in place of the width.
  const int stride = cairo_image_surface_get_stride(surface) / 4;
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      const std::uint8_t* in = &image.rgba[(std::size_t{y} * image.width + x) * 4];
      const std::uint32_t a = in[3];
      // Cairo's ARGB32 wants colour premultiplied by alpha, with alpha in the top byte: red 200 at
      // alpha 128 is stored as 200 * 128 / 255 = 100.
      pixels[y * stride + x] =
          a << 24 | (in[0] * a / 255) << 16 | (in[1] * a / 255) << 8 | (in[2] * a / 255);
    }
  }
  cairo_surface_mark_dirty(surface);
  return surface;
}

}  // namespace RenderBench

static void BM_RenderFarmFrame(benchmark::State& state) {
  RenderBench::Farm farm;
  Engine::Renderer renderer(RenderBench::kWidth, RenderBench::kHeight);
  renderer.Draw();  // textures and layouts are made once
  for (auto _ : state) {
    renderer.Draw();
    benchmark::DoNotOptimize(renderer.Pixels());
  }
  // A plain counter without flags is reported as it stands, not divided by the iterations.
  state.counters["draw_calls"] = static_cast<double>(renderer.DrawCalls());
}
BENCHMARK(BM_RenderFarmFrame)->Unit(benchmark::kMillisecond);

// The farm's draws by hand: 126 grass tiles, the barn, two trees, four fields and the farmer,
// seven UI fills, the coin and five texts.
static void BM_CairoSameDraws(benchmark::State& state) {
  RenderBench::Farm farm;
  cairo_surface_t* target =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, RenderBench::kWidth, RenderBench::kHeight);
  cairo_t* cairo = cairo_create(target);
  // Borrows its surface: all 126 grass entries point to one, so surfaces are destroyed once each
  // at the end and not per entry.
  struct Placed {
    cairo_surface_t* surface;
    double x, y, scale;
  };
  cairo_surface_t* grass = RenderBench::SurfaceOf(*farm.Texture("farm_view/grass.sp"));
  cairo_surface_t* barn = RenderBench::SurfaceOf(*farm.Texture("farm_view/barn.sp"));
  cairo_surface_t* tree = RenderBench::SurfaceOf(*farm.Texture("farm_view/tree.sp"));
  cairo_surface_t* field = RenderBench::SurfaceOf(*farm.Texture("farm_view/field.sp"));
  cairo_surface_t* farmer = RenderBench::SurfaceOf(*farm.Texture("farm_view/farmer.sp"));
  cairo_surface_t* coin = RenderBench::SurfaceOf(*farm.Texture("farm_view/coin.sp"));
  std::vector<Placed> sprites;
  for (int row = 0; row < 14; ++row) {
    // Rows go upward from the bottom of the frame: row 0 is at y 2280 and row 13 at 2280 - 13 *
    // 120 = 720.
    for (int col = 0; col < 9; ++col) sprites.push_back({grass, col * 120.0, 2280.0 - row * 120.0, 1});
  }
  sprites.push_back({barn, 120, 420, 1});
  sprites.push_back({tree, 720, 500, 1});
  sprites.push_back({tree, 860, 520, 1.3});
  // Two columns by two rows: i = 3 lands at x 140 + 440 = 580, y 920 + 300 = 1220.
  for (int i = 0; i < 4; ++i) sprites.push_back({field, 140.0 + (i % 2) * 440, 920.0 + (i / 2) * 300, 1.5});
  sprites.push_back({farmer, 520, 1580, 1.5});
  sprites.push_back({coin, 45, 45, 1.7});
  PangoLayout* layouts[5];
  const char* const texts[] = {"15 coins", "Tessarine Farm", "Shop", "Fields", "Friends"};
  for (int i = 0; i < 5; ++i) {
    layouts[i] = pango_cairo_create_layout(cairo);
    PangoFontDescription* font = pango_font_description_from_string("DejaVu Sans 44px");
    pango_layout_set_font_description(layouts[i], font);
    // The layout keeps its own copy of the description, so this one can be freed at once.
    pango_font_description_free(font);
    pango_layout_set_text(layouts[i], texts[i], -1);
  }
  for (auto _ : state) {
    // An opaque paint wipes the previous iteration; without it the translucent fills would build
    // up from frame to frame.
    cairo_set_source_rgb(cairo, 0.55, 0.8, 0.95);
    cairo_paint(cairo);
    for (const Placed& sprite : sprites) {
      cairo_pattern_t* pattern = cairo_pattern_create_for_surface(sprite.surface);
      cairo_matrix_t matrix;
      // A pattern matrix maps target points back to source pixels, hence the inverse scale and
      // negated position. The translation applies first: for the tree at (860, 520) with scale
      // 1.3, target point (990, 650) becomes (130, 130) and then source pixel (100, 100).
      cairo_matrix_init_scale(&matrix, 1 / sprite.scale, 1 / sprite.scale);
      cairo_matrix_translate(&matrix, -sprite.x, -sprite.y);
      cairo_pattern_set_matrix(pattern, &matrix);
      cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
      cairo_set_source(cairo, pattern);
      // Limits the fill to the sprite's scaled size, so no more of the frame is touched than the
      // sprite covers.
      cairo_rectangle(cairo, sprite.x, sprite.y,
                      cairo_image_surface_get_width(sprite.surface) * sprite.scale,
                      cairo_image_surface_get_height(sprite.surface) * sprite.scale);
      cairo_fill(cairo);
      // The context holds its own reference to its source, so this drops only the loop's
      // reference.
      cairo_pattern_destroy(pattern);
    }
    // Order matters: the three buttons lie inside the bottom bar and blend over it.
    const double fills[][4] = {{0, 0, 1080, 200},      {0, 2160, 1080, 240}, {40, 2210, 300, 140},
                               {390, 2210, 300, 140},  {740, 2210, 300, 140}};
    cairo_set_source_rgba(cairo, 0.24, 0.15, 0.08, 0.88);
    for (const auto& fill : fills) {
      cairo_rectangle(cairo, fill[0], fill[1], fill[2], fill[3]);
      cairo_fill(cairo);
    }
    cairo_set_source_rgb(cairo, 1, 0.95, 0.8);
    for (int i = 0; i < 5; ++i) {
      // The first two texts sit at y 60 and the rest at 2260; i = 2 gives x 200 + 2 * 150 = 500.
      cairo_move_to(cairo, 200.0 + i * 150, 60.0 + (i > 1 ? 2200 : 0));
      pango_cairo_show_layout(cairo, layouts[i]);
    }
    // Drawing must be flushed before the pixels are read directly, and this keeps any pending work
    // inside the timed iteration.
    cairo_surface_flush(target);
    benchmark::DoNotOptimize(cairo_image_surface_get_data(target));
  }
  for (PangoLayout* layout : layouts) g_object_unref(layout);
  for (cairo_surface_t* surface : {grass, barn, tree, field, farmer, coin}) {
    cairo_surface_destroy(surface);
  }
  // The context holds a reference to the target, so the pixels are released only after both calls.
  cairo_destroy(cairo);
  cairo_surface_destroy(target);
}
BENCHMARK(BM_CairoSameDraws)->Unit(benchmark::kMillisecond);

// Names are matched as text with the registered benchmarks. At 1.25, a peer time of 8 ms allows
// the renderer 10 ms.
BENCH_PEER(BM_RenderFarmFrame, BM_CairoSameDraws, 1.25);
BENCH_PEER_MAIN()
