// The program in a window of its own: the adapter's pixels exactly, scaled to
// the window; the keyboard; the speaker's tunes as square waves. Built as the
// module that the program loads only when it opens a window.
#include <SDL.h>
#include <SDL_syswm.h>
#include <poll.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "platform/frontends/changed_areas.h"
#include "platform/frontends/window/window_module.h"

#include "platform/frontends/terminal/pc_keyboard.h"
#include "platform/frontends/window/square_wave.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/render.h"
#include "platform/terminal_window.h"

namespace kalviro::platform {

namespace {

constexpr int kDefaultScale = 2;
constexpr int kAudioRateHz = 44100;
constexpr int kAudioBufferSamples = 1024;
// More than the device's own buffer takes to sound.
constexpr Uint64 kLastBuffer_ms = 200;
// Text screens render at 640 x 400; the window opens at that size before the
// first picture arrives.
constexpr int kFirstWidth_px = 640;
constexpr int kFirstHeight_px = 400;
// A foreground tune may overrun its queued length by this much before the wait
// for it gives up (a stalled sound device must not hang the program).
constexpr double kTuneWaitSlackSeconds = 1.0;
// SDL's own housekeeping (key repeat, the screen saver) runs when events are
// fetched; this often is enough for it.
constexpr Uint64 kFetchEvery_ms = 250;
// Changed rows this close together are sent as one area.
constexpr int kMergeGapRows = 16;

KeyModifiers ModifiersOf(Uint16 mod) {
  return {(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0};
}

// The program's key for a key press, "" when the press is left to text input
// (or means nothing to the program).
std::string KeyOfPress(const SDL_Keysym& keysym) {
  const SDL_Keycode code = keysym.sym;
  const bool numLock = (keysym.mod & KMOD_NUM) != 0;
  if (code >= SDLK_F1 && code <= SDLK_F12) {
    return FunctionKeyWith(static_cast<int>(code - SDLK_F1) + 1, ModifiersOf(keysym.mod));
  }
  switch (code) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return keys::kEnter;
    case SDLK_ESCAPE: return keys::kEscape;
    case SDLK_BACKSPACE: return keys::kBackspace;
    case SDLK_TAB: return (keysym.mod & KMOD_SHIFT) ? keys::Extended(kScanShiftTab) : keys::kTab;
    case SDLK_HOME: return keys::kHome;
    case SDLK_END: return keys::kEnd;
    case SDLK_PAGEUP: return keys::kPgUp;
    case SDLK_PAGEDOWN: return keys::kPgDn;
    case SDLK_UP: return keys::kUp;
    case SDLK_DOWN: return keys::kDown;
    case SDLK_LEFT: return keys::kLeft;
    case SDLK_RIGHT: return keys::kRight;
    case SDLK_INSERT: return keys::Extended(kScanInsert);
    case SDLK_DELETE: return keys::Extended(kScanDelete);
    default: break;
  }
  // Without NumLock the keypad is the cursor block, as on the PC.
  if (!numLock) {
    switch (code) {
      case SDLK_KP_7: return keys::kHome;
      case SDLK_KP_8: return keys::kUp;
      case SDLK_KP_9: return keys::kPgUp;
      case SDLK_KP_4: return keys::kLeft;
      case SDLK_KP_6: return keys::kRight;
      case SDLK_KP_1: return keys::kEnd;
      case SDLK_KP_2: return keys::kDown;
      case SDLK_KP_3: return keys::kPgDn;
      case SDLK_KP_0: return keys::Extended(kScanInsert);
      case SDLK_KP_PERIOD: return keys::Extended(kScanDelete);
      default: break;
    }
  }
  // CTRL with a letter gives its control character (CTRL-C is 3); text input
  // reports no text for these.
  if ((keysym.mod & KMOD_CTRL) && !(keysym.mod & KMOD_ALT) && code >= SDLK_a && code <= SDLK_z) {
    return std::string(1, static_cast<char>(code - SDLK_a + 1));
  }
  return "";
}

// A graphics card the system can drive: a render node, or the proprietary
// driver's device.
bool HasGraphicsCard() {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidia0", ec);
}

// OpenGL drawn by the processor: tens of megabytes of rasteriser and a pool
// of threads to do what the plain software renderer does for a 640 x 480 picture.
bool DrawsInSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::string_view(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string_view renderer_name(reinterpret_cast<const char*>(name));
  for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SWR"}) {
    if (renderer_name.find(soft) != std::string_view::npos) return true;
  }
  return false;
}

// The graphics card's renderer where there is one; SDL's own software renderer
// where OpenGL would only be emulated. A renderer named in SDL_RENDER_DRIVER
// is taken as asked.
SDL_Renderer* MakeRenderer(SDL_Window* window) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool chosen = asked && *asked;
  SDL_Renderer* renderer = nullptr;
  if (chosen || HasGraphicsCard()) {
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer && !chosen && DrawsInSoftware(renderer)) {
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
  }
  if (renderer) return renderer;
  // The software renderer's window surface would otherwise be an OpenGL
  // texture again, the very thing left out.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

class WindowFrontend final : public Frontend {
 public:
  ~WindowFrontend() override {
    if (audio_ != 0) SDL_CloseAudioDevice(audio_);
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  bool Open(std::string* error, int scale) {
    scale_ = scale > 0 ? scale : kDefaultScale;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      if (error) *error = std::string("no window: ") + SDL_GetError();
      return false;
    }
    // With no display SDL falls back to drawing off screen: an invisible window
    // that no key can reach would leave the program waiting for ever. Only when
    // asked for by name (SDL_VIDEODRIVER) is such a driver taken.
    const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(asked && *asked)) {
      if (error) *error = "no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not usable)";
      return false;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    window_ = SDL_CreateWindow("Kalviro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               kFirstWidth_px * FittingScale(kFirstWidth_px, kFirstHeight_px),
                               kFirstHeight_px * FittingScale(kFirstWidth_px, kFirstHeight_px),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
      if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
      return false;
    }
    renderer_ = MakeRenderer(window_);
    SDL_RendererInfo info{};
    keepsPicture_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name &&
                    std::string_view(info.name) == "software";
    if (!renderer_) {
      if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
      return false;
    }
    SDL_StartTextInput();
    FindDisplayConnection();
    return true;
  }

  void Pump(Platform& platform, int waitMs) override {
    platform_ = &platform;
    // Closed while an outside program ran: we end now that it is over.
    if (quitAsked_) throw ExitRequest{0};
    const bool presented = Present(platform.screen);
    CloseAudioWhenPlayed();
    if (displayFd_ < 0) {
      SDL_Event event;
      bool any = waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) != 0 : SDL_PollEvent(&event) != 0;
      while (any) {
        Handle(platform, event);
        any = SDL_PollEvent(&event) != 0;
      }
    } else {
      // The program asks for keys a hundred times a second; most of those
      // asks find the display's connection silent, and then a poll(2) on it is
      // all they cost. Drawing may have read events into the queue, and SDL
      // has its own timers, so the events are also fetched after a picture and
      // now and then.
      const Uint64 now = SDL_GetTicks64();
      bool fetch = presented || DisplayReadable(0) || now - lastFetch_ms_ >= kFetchEvery_ms;
      if (!fetch && waitMs > 0) fetch = DisplayReadable(waitMs);
      if (fetch) {
        lastFetch_ms_ = now;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) Handle(platform, event);
      }
    }
    if (needsCopy_) Present(platform.screen);
  }

  void PlayTune(const Tune& tune) override {
    if (!SoundReady()) return;
    playedOutSince_ms_ = 0;
    const std::vector<std::int16_t> samples = SquareWaveSamples(tune, audioRateHz_);
    if (samples.empty()) return;
    if (SDL_QueueAudio(audio_, samples.data(), static_cast<Uint32>(samples.size() * sizeof samples[0])) != 0) {
      return;
    }
    SDL_PauseAudioDevice(audio_, 0);
    if (tune.background) return;
    const double queuedSeconds =
        static_cast<double>(SDL_GetQueuedAudioSize(audio_)) / sizeof(std::int16_t) / audioRateHz_;
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>((queuedSeconds + kTuneWaitSlackSeconds) * 1000);
    while (SDL_GetQueuedAudioSize(audio_) > 0 && SDL_GetTicks64() < deadline) SDL_Delay(5);
  }

  // The screen as it stands (the shell's notice) stays in the window while an
  // outside program runs. Run in the terminal we were started from, the
  // program gets the notice there too, and the window steps aside.
  void Suspend() override {
    if (platform_ != nullptr) Present(platform_->screen);
    if (!StartedFromATerminal()) return;
    if (platform_ != nullptr) WriteTextToTerminal(platform_->screen);
    SDL_MinimizeWindow(window_);
    minimized_ = true;
  }

  void Resume() override {
    if (minimized_) SDL_RestoreWindow(window_);
    minimized_ = false;
    SDL_RaiseWindow(window_);
    // What was typed at the window meanwhile was not meant for us.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
    needsCopy_ = true;
  }

  void WhileProgramRuns(int waitMs) override {
    if (displayFd_ >= 0) {
      DisplayReadable(waitMs);
    } else {
      SDL_WaitEventTimeout(nullptr, waitMs);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      if (event.type == SDL_QUIT) {
        quitAsked_ = true;
      } else if (event.type == SDL_WINDOWEVENT && platform_ != nullptr) {
        Handle(*platform_, event);
      }
    }
    if (needsCopy_ && platform_ != nullptr) Present(platform_->screen);
  }

  bool Has(Feature feature) const override {
    switch (feature) {
      case Feature::OwnWindow: return true;
      // Not known to be silent: the sound system is asked at the first tune.
      case Feature::Sound: return !soundTried_ || soundAvailable_;
      case Feature::PixelExact: return true;
      case Feature::RealKeyboard: return true;
      case Feature::RecordsTunes: return false;
    }
    return false;
  }

 private:
  // The largest scale up to the asked one at which the picture fits the display.
  int FittingScale(int width_px, int height_px) const {
    SDL_Rect usable{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    int scale = scale_;
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) == 0) {
      while (scale > 1 && (width_px * scale > usable.w || height_px * scale > usable.h)) --scale;
    }
    return scale;
  }

  // A window grown past the display's edge moves back into view.
  void KeepOnDisplay() {
    SDL_Rect usable{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) return;
    int x = 0, y = 0, width = 0, height = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &width, &height);
    if (x + width > usable.x + usable.w || y + height > usable.y + usable.h) {
      SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display),
                            SDL_WINDOWPOS_CENTERED_DISPLAY(display < 0 ? 0 : display));
    }
  }

  // The sound system is started at the first tune, not with the window: its
  // start and the device's first opening keep the main thread waiting for
  // SDL's sound thread for tens of milliseconds, which the first picture
  // would wait for too. Without sound (no system, no device) every tune is
  // silent, as promised. The device itself is open only while a tune plays,
  // because an open device, even paused, keeps its thread feeding silence to
  // the sound system (tens of wake-ups a second).
  bool SoundReady() {
    if (!soundTried_) {
      soundTried_ = true;
      soundAvailable_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    if (!soundAvailable_ || audio_ != 0) return soundAvailable_;
    soundAvailable_ = OpenAudioDevice();
    return soundAvailable_;
  }

  bool OpenAudioDevice() {
    SDL_AudioSpec want{};
    want.freq = kAudioRateHz;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kAudioBufferSamples;
    want.callback = nullptr;  // queued
    SDL_AudioSpec have{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audio_ != 0) audioRateHz_ = have.freq;
    return audio_ != 0;
  }

  // Closes the device a while after the queue ran dry, when its last buffer
  // has sounded too.
  void CloseAudioWhenPlayed() {
    if (audio_ == 0 || SDL_GetQueuedAudioSize(audio_) != 0) return;
    const Uint64 now = SDL_GetTicks64();
    if (playedOutSince_ms_ == 0) {
      playedOutSince_ms_ = now;
    } else if (now - playedOutSince_ms_ >= kLastBuffer_ms) {
      SDL_CloseAudioDevice(audio_);
      audio_ = 0;
      playedOutSince_ms_ = 0;
    }
  }

  void Handle(Platform& platform, const SDL_Event& event) {
    switch (event.type) {
      case SDL_QUIT:
        throw ExitRequest{0};
      case SDL_KEYDOWN: {
        skipText_ = false;
        std::string key = KeyOfPress(event.key.keysym);
        if (key.empty()) key = AltKeyOfPress(event.key.keysym);
        if (!key.empty()) platform.PushKey(std::move(key));
        break;
      }
      case SDL_TEXTINPUT:
        // The letter of an Alt combination arrives again as text: it is not typed.
        if (skipText_) {
          skipText_ = false;
          break;
        }
        for (auto& key : KeysOfTypedText(event.text.text)) platform.PushKey(std::move(key));
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_RESTORED) {
          needsCopy_ = true;
        }
        break;
      default:
        break;
    }
  }

  static void WriteTextToTerminal(const Screen& screen) {
    for (std::string line : screen.TextLines()) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      if (!line.empty()) std::fprintf(stdout, "%s\n", line.c_str());
    }
    std::fflush(stdout);
  }

  bool DisplayReadable(int waitMs) const {
    pollfd watch{displayFd_, POLLIN, 0};
    return poll(&watch, 1, waitMs) > 0;
  }

  // The X display's connection, to wait on directly; -1 elsewhere.
  void FindDisplayConnection() {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window_, &info) && info.subsystem == SDL_SYSWM_X11 && info.info.x11.display) {
      displayFd_ = ConnectionNumber(info.info.x11.display);
    }
#endif
  }

  // True when a picture went to the window.
  bool Present(const Screen& screen) {
    std::vector<PixelRect> changed;
    if (!painted_ || screen.Revision() != revision_) {
      IndexedImage image = RenderScreenIndexed(screen);
      revision_ = screen.Revision();
      painted_ = true;
      if (image.width_px <= 0 || image.height_px <= 0) return false;
      if (!texture_ || image.width_px != textureWidth_px_ || image.height_px != textureHeight_px_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     image.width_px, image.height_px);
        if (!texture_) return false;
        // A new mode: the window takes the picture's size at the chosen scale.
        if (image.width_px != textureWidth_px_ || image.height_px != textureHeight_px_) {
          const int scale = FittingScale(image.width_px, image.height_px);
          SDL_SetWindowSize(window_, image.width_px * scale, image.height_px * scale);
          KeepOnDisplay();
        }
        textureWidth_px_ = image.width_px;
        textureHeight_px_ = image.height_px;
        shown_ = {};
        needsCopy_ = true;
        trimmed_ = false;
      }
      // Once a second only the clock and a few figures change: only they are
      // copied and scaled.
      if (image.palette != shown_.palette) shown_.index.clear();
      changed = ChangedAreas(shown_.index, image.index, image.width_px, image.height_px, kMergeGapRows);
      for (const PixelRect& area : changed) CopyToTexture(image, area);
      shown_ = std::move(image);
    }
    if (!texture_ || (!needsCopy_ && changed.empty())) return false;
    int outputWidth = 0, outputHeight = 0;
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    // Whole-number scales keep every adapter pixel the same size; a window too
    // small for 1:1 shrinks the picture instead of cutting it.
    double scale = std::min(static_cast<double>(outputWidth) / textureWidth_px_,
                            static_cast<double>(outputHeight) / textureHeight_px_);
    if (scale >= 1.0) scale = static_cast<double>(static_cast<int>(scale));
    const int width = static_cast<int>(textureWidth_px_ * scale);
    const int height = static_cast<int>(textureHeight_px_ * scale);
    const SDL_Rect target{(outputWidth - width) / 2, (outputHeight - height) / 2, width, height};
    // The software renderer keeps the window's picture between presents, so
    // changed areas can be drawn over it; a graphics card's buffers are
    // undefined after a present and get the whole picture.
    if (needsCopy_ || !keepsPicture_ || scale < 1.0) {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderClear(renderer_);
      SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    } else {
      const int factor = static_cast<int>(scale);
      for (const PixelRect& area : changed) {
        const SDL_Rect from{area.x, area.y, area.width, area.height};
        const SDL_Rect to{target.x + area.x * factor, target.y + area.y * factor, area.width * factor,
                          area.height * factor};
        SDL_RenderCopy(renderer_, texture_, &from, &to);
      }
    }
    needsCopy_ = false;
    SDL_RenderPresent(renderer_);
    if (!trimmed_) {
      trimmed_ = true;
      GiveBackStartUpMemory();
    }
    return true;
  }

  // The texture holds the picture in RGB; the frontend keeps only colour
  // numbers, and colours just the changed area on its way in.
  void CopyToTexture(const IndexedImage& image, const PixelRect& area) {
    const SDL_Rect rect{area.x, area.y, area.width, area.height};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_, &rect, &pixels, &pitch) != 0) return;
    for (int y = 0; y < area.height; ++y) {
      const std::uint8_t* from = image.index.data() +
                                 static_cast<std::size_t>(area.y + y) * static_cast<std::size_t>(image.width_px) +
                                 static_cast<std::size_t>(area.x);
      auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
      for (int x = 0; x < area.width; ++x) to[x] = image.palette[from[x]];
    }
    SDL_UnlockTexture(texture_);
  }

  // What start-up, or the way into a new screen mode, read and let go (map
  // files, the city list, the last mode's buffers) stays in the heap's free
  // lists unless handed back; the picture of the mode never needs it again.
  // Once after the first picture of each mode: modes change seldom.
  static void GiveBackStartUpMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
  }

  // Left Alt with a letter or digit is an Alt key of its own, as on the PC
  // (right Alt stays AltGr, which types characters on many layouts).
  std::string AltKeyOfPress(const SDL_Keysym& keysym) {
    if (!(keysym.mod & KMOD_LALT) || (keysym.mod & KMOD_CTRL)) return "";
    const SDL_Keycode code = keysym.sym;
    if (!((code >= SDLK_a && code <= SDLK_z) || (code >= SDLK_0 && code <= SDLK_9))) return "";
    std::string key = AltKeyOf(static_cast<char>(code));
    if (!key.empty()) skipText_ = true;
    return key;
  }

  Platform* platform_ = nullptr;  // the one the frontend serves, known from the first Pump
  bool minimized_ = false;
  bool quitAsked_ = false;
  int scale_ = kDefaultScale;
  bool skipText_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_px_ = 0;
  int textureHeight_px_ = 0;
  IndexedImage shown_;
  bool keepsPicture_ = false;
  std::uint64_t revision_ = 0;
  bool painted_ = false;
  bool needsCopy_ = false;
  int displayFd_ = -1;
  Uint64 lastFetch_ms_ = 0;
  SDL_AudioDeviceID audio_ = 0;
  int audioRateHz_ = kAudioRateHz;
  bool trimmed_ = false;  // memory handed back since the mode's first picture
  bool soundTried_ = false;
  bool soundAvailable_ = false;
  Uint64 playedOutSince_ms_ = 0;  // when the queue was first seen empty; 0 while it plays
};

}  // namespace

}  // namespace kalviro::platform

kalviro::platform::Frontend* kalviro_make_window_frontend(std::string* error, int scale) {
  auto frontend = std::make_unique<kalviro::platform::WindowFrontend>();
  if (!frontend->Open(error, scale)) return nullptr;
  return frontend.release();
}
