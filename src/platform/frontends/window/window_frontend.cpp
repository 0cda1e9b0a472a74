#include "platform/frontends/window/window_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "platform/frontends/terminal/pc_keyboard.h"
#include "platform/frontends/window/square_wave.h"
#include "platform/keys.h"
#include "platform/platform.h"
#include "platform/render.h"

namespace kalviro::platform {

namespace {

constexpr int kDefaultScale = 2;
constexpr int kAudioRateHz = 44100;
constexpr int kAudioBufferSamples = 1024;
// Text screens render at 640 x 400; the window opens at that size before the
// first picture arrives.
constexpr int kFirstWidth_px = 640;
constexpr int kFirstHeight_px = 400;
// A foreground tune may overrun its queued length by this much before the wait
// for it gives up (a stalled sound device must not hang the program).
constexpr double kTuneWaitSlackSeconds = 1.0;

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
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      if (error) *error = std::string("cannot draw in the window: ") + SDL_GetError();
      return false;
    }
    SDL_StartTextInput();
    OpenAudio();
    return true;
  }

  void Pump(Platform& platform, int waitMs) override {
    Present(platform.screen);
    if (audio_ != 0 && audioRunning_ && SDL_GetQueuedAudioSize(audio_) == 0) {
      // An idle device would keep its thread busy mixing silence.
      SDL_PauseAudioDevice(audio_, 1);
      audioRunning_ = false;
    }
    SDL_Event event;
    bool any = waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) != 0 : SDL_PollEvent(&event) != 0;
    while (any) {
      Handle(platform, event);
      any = SDL_PollEvent(&event) != 0;
    }
    if (needsCopy_) Present(platform.screen);
  }

  void PlayTune(const Tune& tune) override {
    if (audio_ == 0) return;
    const std::vector<std::int16_t> samples = SquareWaveSamples(tune, audioRateHz_);
    if (samples.empty()) return;
    if (SDL_QueueAudio(audio_, samples.data(), static_cast<Uint32>(samples.size() * sizeof samples[0])) != 0) {
      return;
    }
    SDL_PauseAudioDevice(audio_, 0);
    audioRunning_ = true;
    if (tune.background) return;
    const double queuedSeconds =
        static_cast<double>(SDL_GetQueuedAudioSize(audio_)) / sizeof(std::int16_t) / audioRateHz_;
    const Uint64 deadline = SDL_GetTicks64() + static_cast<Uint64>((queuedSeconds + kTuneWaitSlackSeconds) * 1000);
    while (SDL_GetQueuedAudioSize(audio_) > 0 && SDL_GetTicks64() < deadline) SDL_Delay(5);
  }

  bool Has(Feature feature) const override {
    switch (feature) {
      case Feature::Sound: return audio_ != 0;
      case Feature::PixelExact: return true;
      case Feature::RealKeyboard: return true;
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

  void OpenAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;  // silent, as promised
    SDL_AudioSpec want{};
    want.freq = kAudioRateHz;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kAudioBufferSamples;
    want.callback = nullptr;  // queued
    SDL_AudioSpec have{};
    audio_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (audio_ != 0) audioRateHz_ = have.freq;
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

  void Present(const Screen& screen) {
    if (!painted_ || screen.Revision() != revision_) {
      const RenderedImage image = RenderScreen(screen);
      revision_ = screen.Revision();
      painted_ = true;
      if (image.width_px <= 0 || image.height_px <= 0) return;
      if (!texture_ || image.width_px != textureWidth_px_ || image.height_px != textureHeight_px_) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                     image.width_px, image.height_px);
        if (!texture_) return;
        // A new mode: the window takes the picture's size at the chosen scale.
        if (image.width_px != textureWidth_px_ || image.height_px != textureHeight_px_) {
          const int scale = FittingScale(image.width_px, image.height_px);
          SDL_SetWindowSize(window_, image.width_px * scale, image.height_px * scale);
          KeepOnDisplay();
        }
        textureWidth_px_ = image.width_px;
        textureHeight_px_ = image.height_px;
      }
      SDL_UpdateTexture(texture_, nullptr, image.rgb.data(), image.width_px * static_cast<int>(sizeof(std::uint32_t)));
      needsCopy_ = true;
    }
    if (!needsCopy_ || !texture_) return;
    needsCopy_ = false;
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
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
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

  int scale_ = kDefaultScale;
  bool skipText_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_px_ = 0;
  int textureHeight_px_ = 0;
  std::uint64_t revision_ = 0;
  bool painted_ = false;
  bool needsCopy_ = false;
  SDL_AudioDeviceID audio_ = 0;
  int audioRateHz_ = kAudioRateHz;
  bool audioRunning_ = false;
};

}  // namespace

std::unique_ptr<Frontend> MakeWindowFrontend(std::string* error, int scale) {
  auto frontend = std::make_unique<WindowFrontend>();
  if (!frontend->Open(error, scale)) return nullptr;
  return frontend;
}

}  // namespace kalviro::platform
