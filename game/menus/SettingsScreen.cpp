/*
 * Builds the settings screen from its layout and runs it: switches for the display and ads,
 * sliders that drive the pause panel's volumes, and rows that rebind keys and pad inputs. A
 * display or ads button goes through Change, which stores an edited copy of the settings and then
 * redraws the labels. A rebind runs over several events: Wait installs an input capture, OnInput
 * feeds it, OfferKey or OfferPad applies the answer, and EndWait closes it. Two states are kept
 * apart throughout: capture_ says a row is waiting, while eatKeyUp_ and eatButtonUp_ name a
 * release still to be swallowed after the wait is over.
 */
#include "game/menus/SettingsScreen.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlInput.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/ScreenLayout.h"

namespace {

using K = eng::UiLayout::Kind;

// A missing button or label is skipped, so a row laid out without one of its buttons can still be
// refreshed.
void SetLabel(eng::Button* b, const std::string& text) {
    if (!b) return;
    if (eng::GameObject* l = b->gameObject().FindChild("Label"))
        if (auto* t = l->GetComponent<eng::Text>()) t->SetText(text);
}

std::string OnOff(bool on) { return on ? "On" : "Off"; }

std::string Keys(const eng::KeyBindings::Binding* b) {
    if (!b || b->keys.empty()) return "-";
    std::string s;
    for (SDL_Scancode k : b->keys) s += (s.empty() ? "" : ", ") + eng::KeyBindings::KeyName(k);
    return s;
}

// Shows the first input and a count of the rest, so a binding with three inputs reads as the first
// one's label followed by " +2". Keys, by contrast, lists every name.
std::string Pads(const eng::KeyBindings::Binding* b) {
    if (!b || b->pad.empty()) return "-";
    std::string s = eng::KeyBindings::PadLabel(b->pad.front());
    if (b->pad.size() > 1) s += " +" + std::to_string(b->pad.size() - 1);
    return s;
}

}  // namespace

SettingsScreen* SettingsScreen::Build(eng::GameObject& panelsRoot, eng::Button& open, eng::Slider* music,
                                      eng::Slider* sfx) {
    ScreenLayout ui = ScreenLayout::Under("settings", panelsRoot,
                                          {{"settingsScreen", K::Object},
                                           {"btnFullscreen", K::Button},
                                           {"btnSize", K::Button},
                                           {"btnVsync", K::Button},
                                           {"btnAds", K::Button},
                                           {"sliderMusic", K::Slider},
                                           {"sliderSFX", K::Slider},
                                           {"rows", K::Object},
                                           {"txtMessage", K::Text},
                                           {"btnReset", K::Button},
                                           {"btnBack", K::Button}});
    // Leaves before any component or listener is added, so callers have to expect nullptr when the
    // layout is not usable.
    if (!ui.ok()) return nullptr;
    eng::GameObject& screen = ui.Object("settingsScreen");
    auto& s = screen.AddComponent<SettingsScreen>();
    s.screen_ = &screen;
    s.fullscreen_ = &ui.Button("btnFullscreen");
    s.size_ = &ui.Button("btnSize");
    s.vsync_ = &ui.Button("btnVsync");
    s.ads_ = &ui.Button("btnAds");
    s.music_ = &ui.Slider("sliderMusic");
    s.sfx_ = &ui.Slider("sliderSFX");
    s.pauseMusic_ = music;
    s.pauseSfx_ = sfx;
    s.line_ = &ui.Text("txtMessage");
    SettingsScreen* self = &s;

    // The layout lists the actions, one "row<Binding>" each with its label and two buttons.
    eng::GameObject& rows = ui.Object("rows");
    for (std::size_t i = 0; i < rows.childCount(); ++i) {
        eng::GameObject& r = rows.GetChild(i);
        // Children whose names do not start with "row" are passed over. The rest of the name is
        // the binding: "rowJump" would give "Jump", which also serves as the label when the layout
        // has no label text.
        if (r.name().rfind("row", 0) != 0) continue;
        Row row;
        row.binding = r.name().substr(3);
        eng::GameObject* keys = r.FindChild("keys");
        eng::GameObject* pad = r.FindChild("pad");
        eng::GameObject* label = r.FindChild("label");
        row.keys = keys ? keys->GetComponent<eng::Button>() : nullptr;
        row.pad = pad ? pad->GetComponent<eng::Button>() : nullptr;
        const eng::Text* text = label ? label->GetComponent<eng::Text>() : nullptr;
        row.label = text ? text->text() : row.binding;
        // The listeners keep the row's index, not its address, because rows_ may move its elements
        // as it grows. The index is read before push_back, so it is the place this row is about to
        // take.
        const std::size_t index = s.rows_.size();
        if (row.keys) row.keys->onClick.AddListener([self, index] { self->Wait(index, false); });
        if (row.pad) row.pad->onClick.AddListener([self, index] { self->Wait(index, true); });
        s.rows_.push_back(std::move(row));
    }

    s.fullscreen_->onClick.AddListener(
        [self] { self->Change([](eng::Settings::Values& v) { v.fullscreen = !v.fullscreen; }); });
    s.vsync_->onClick.AddListener(
        [self] { self->Change([](eng::Settings::Values& v) { v.vsync = !v.vsync; }); });
    s.ads_->onClick.AddListener([self] { self->Change([](eng::Settings::Values& v) { v.ads = !v.ads; }); });
    s.size_->onClick.AddListener([self] {
        self->Change([](eng::Settings::Values& v) {
            // The next size up, round to the smallest.
            std::size_t next = 0;
            // Takes the first entry that is wider, or as wide and taller, so kSizes has to run
            // from small to large. A current size that is not in the list still moves to the next
            // larger entry, and when none is larger next stays 0.
            for (std::size_t i = 0; i < std::size(kSizes); ++i)
                if (kSizes[i][0] > v.width || (kSizes[i][0] == v.width && kSizes[i][1] > v.height)) {
                    next = i;
                    break;
                }
            v.width = kSizes[next][0], v.height = kSizes[next][1];
        });
    });
    // The pause panel's sliders hold the volumes: these move them, and so the sound.
    s.music_->onValueChanged.AddListener([self](float v) {
        if (self->pauseMusic_) self->pauseMusic_->SetValue(v);
    });
    s.sfx_->onValueChanged.AddListener([self](float v) {
        if (self->pauseSfx_) self->pauseSfx_->SetValue(v);
    });
    ui.Button("btnReset").onClick.AddListener([self] { self->ResetAll(); });
    eng::Button* back = &ui.Button("btnBack");
    back->onClick.AddListener([self] { self->Close(); });
    open.onClick.AddListener([self] { self->Open(); });

    auto& scope = screen.AddComponent<eng::FocusScope>();
    scope.priority = 2;  // over the pause panel and its question
    scope.back = {back};
    eng::Button* first = s.fullscreen_;
    scope.initial = [first] { return first; };
    screen.SetActive(false);
    return self;
}

void SettingsScreen::Open() {
    if (!screen_) return;
    // Headless (tests, pictures) nothing has loaded the desktop's bindings: the defaults then.
    // Not before: reading key names opens SDL, which a headless battle never needs.
    if (eng::SdlInput::DesktopBindings().bindings().empty())
        eng::SdlInput::DesktopBindings().LoadDefaults(eng::KeyBindings::DefaultsPath());
    screen_->SetActive(true);
    // Drops the message of the last visit, then rereads every value, since volumes and settings
    // may have changed while the screen was closed.
    Say("");
    Refresh();
}

void SettingsScreen::Close() {
    // The wait ends before the screen hides; otherwise the next key pressed would still be taken
    // as the answer for a row nobody can see.
    EndWait();
    if (screen_) screen_->SetActive(false);
}

bool SettingsScreen::isOpen() const { return screen_ && screen_->activeSelf(); }

void SettingsScreen::OnDestroy() {
    if (capture_) eng::SdlInput::SetCapture({});
}

void SettingsScreen::Refresh() {
    const eng::Settings::Values& v = eng::Settings::Current().values();
    SetLabel(fullscreen_, OnOff(v.fullscreen));
    SetLabel(size_, std::to_string(v.width) + " x " + std::to_string(v.height));
    SetLabel(vsync_, OnOff(v.vsync));
    SetLabel(ads_, OnOff(v.ads));
    // The pause sliders are the source of the volumes, so their values are copied here without
    // notifying; a notification would run the listeners from Build and write the same value back.
    if (pauseMusic_) music_->SetValueWithoutNotify(pauseMusic_->value());
    if (pauseSfx_) sfx_->SetValueWithoutNotify(pauseSfx_->value());
    const eng::KeyBindings& live = eng::SdlInput::DesktopBindings();
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const Row& r = rows_[i];
        const eng::KeyBindings::Binding* b = live.Find(r.binding);
        // At most one button shows the prompt: the row has to match, and capture_->pad picks
        // between its key and pad button.
        const bool waiting = capture_ && capture_->row == i;
        SetLabel(r.keys, waiting && !capture_->pad ? "press a key" : Keys(b));
        SetLabel(r.pad, waiting && capture_->pad ? "press..." : Pads(b));
    }
}

void SettingsScreen::Change(const std::function<void(eng::Settings::Values&)>& edit) {
    EndWait();
    // The edit works on a copy, so the settings change only through Change, which can report an
    // error. The labels are then redrawn from the current settings rather than from this copy.
    eng::Settings::Values v = eng::Settings::Current().values();
    edit(v);
    std::string error;
    if (!eng::Settings::Current().Change(v, &error))
        Say("Not saved: " + error);
    else
        Say("");
    Refresh();
}

void SettingsScreen::Wait(std::size_t row, bool pad) {
    if (row >= rows_.size()) return;
    // A new wait replaces one already running, and both swap offers start empty, so a confirmation
    // begun for another row cannot carry over.
    capture_ = Capture{row, pad, std::nullopt, std::nullopt};
    SettingsScreen* self = this;
    eng::SdlInput::SetCapture([self](const SDL_Event& e) { return self->OnInput(e); });
    Say(pad ? "Press the pad input for " + rows_[row].label + " (Back leaves it)"
            : "Press the key for " + rows_[row].label + " (Escape leaves it)");
    Refresh();
}

void SettingsScreen::EndWait() {
    if (!capture_) return;
    capture_.reset();
    // Not from inside the capture itself: SdlInput holds a copy while it runs.
    eng::SdlInput::SetCapture([self = this](const SDL_Event& e) { return self->OnInput(e); });
    // The capture comes off at once only if no release is outstanding, as when a mouse click
    // closes the screen. After Escape answers a wait, eatKeyUp_ still holds Escape, so the capture
    // stays until OnInput sees that key go up.
    if (eatKeyUp_ == SDL_SCANCODE_UNKNOWN && eatButtonUp_ < 0) eng::SdlInput::SetCapture({});
    Refresh();
}

// Returns true for events the screen keeps and false for those that go on. It also runs after a
// wait has ended, while a release is outstanding.
bool SettingsScreen::OnInput(const SDL_Event& e) {
    // The release of the input that answered is ours too; other releases go on, so nothing
    // pressed before the wait stays held.
    if (e.type == SDL_KEYUP && e.key.keysym.scancode == eatKeyUp_) {
        eatKeyUp_ = SDL_SCANCODE_UNKNOWN;
        if (!capture_ && eatButtonUp_ < 0) eng::SdlInput::SetCapture({});
        return true;
    }
    if (e.type == SDL_CONTROLLERBUTTONUP && e.cbutton.button == eatButtonUp_) {
        eatButtonUp_ = -1;
        if (!capture_ && eatKeyUp_ == SDL_SCANCODE_UNKNOWN) eng::SdlInput::SetCapture({});
        return true;
    }
    if (!capture_) return false;
    using PadInput = eng::KeyBindings::PadInput;
    switch (e.type) {
        case SDL_KEYDOWN: {
            // Repeats from a held key are swallowed without counting as presses. Otherwise holding
            // a taken key would make the swap offer and confirm it in one go.
            if (e.key.repeat) return true;
            const SDL_Scancode k = e.key.keysym.scancode;
            // Recorded before the answer is handled, because EndWait reads it to decide whether
            // the capture must stay for the release.
            eatKeyUp_ = k;
            if (k == SDL_SCANCODE_ESCAPE) {
                // The message needs capture_->row, so it has to come before EndWait, which clears
                // capture_. Escape ends a pad wait too, and for that reason cannot be chosen as a
                // key here.
                Say(rows_[capture_->row].label + ": left as it was");
                EndWait();
            } else if (!capture_->pad) {
                OfferKey(k);
            }
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN: {
            // Same order as for keys: note the release first, then answer. Back ends either kind
            // of wait; another button counts only when a pad input is wanted.
            eatButtonUp_ = e.cbutton.button;
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_BACK) {
                Say(rows_[capture_->row].label + ": left as it was");
                EndWait();
            } else if (capture_->pad) {
                OfferPad({PadInput::Kind::Button, e.cbutton.button});
            }
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // Scales the axis to roughly -1 to 1 so that the sign gives the direction: -32767
            // becomes -1 and is offered as that axis's negative side. Movements below kAxisPress
            // are swallowed but offer nothing.
            const float v = static_cast<float>(e.caxis.value) / 32767.0f;
            if (capture_->pad && std::fabs(v) >= eng::SdlInput::kAxisPress)
                OfferPad({v < 0 ? PadInput::Kind::AxisNegative : PadInput::Kind::AxisPositive, e.caxis.axis});
            return true;
        }
        default:
            return false;
    }
}

namespace {

// The other listed row whose binding holds `input` in its keys or pad inputs, or nullptr.
template <class Rows, class Row, class List, class Input>
const Row* OtherOwner(const Rows& rows, const eng::KeyBindings& live, const Row& row,
                      List eng::KeyBindings::Binding::*list, const Input& input) {
    // The row itself is left out, so pressing a key it already has is no conflict. If several
    // other rows hold the input, the last one listed is returned.
    const Row* other = nullptr;
    for (const Row& r : rows) {
        const eng::KeyBindings::Binding* b = r.binding == row.binding ? nullptr : live.Find(r.binding);
        if (b && std::find((b->*list).begin(), (b->*list).end(), input) != (b->*list).end()) other = &r;
    }
    return other;
}

}  // namespace

void SettingsScreen::OfferKey(SDL_Scancode key) {
    eng::KeyBindings& live = eng::SdlInput::DesktopBindings();
    Row& row = rows_[capture_->row];
    const eng::KeyBindings::Binding* mine = live.Find(row.binding);
    const Row* other = OtherOwner(rows_, live, row, &eng::KeyBindings::Binding::keys, key);
    const std::string name = eng::KeyBindings::KeyName(key);
    // A key held by another row takes two presses: the first stores it in swapKey and asks, the
    // second finds it there and goes on. Pressing a different taken key starts the question again
    // with that key, and a free key is bound at once.
    if (other && capture_->swapKey != key) {
        capture_->swapKey = key;
        Say(name + " is " + other->label + "'s: press it again to swap, Escape to leave both");
        return;
    }
    if (other) {
        std::vector<SDL_Scancode> keys = live.Find(other->binding)->keys;
        // The key given in exchange is this row's first one, read before either Rebind changes the
        // bindings.
        const SDL_Scancode given = mine && !mine->keys.empty() ? mine->keys.front() : SDL_SCANCODE_UNKNOWN;
        // The exchange keeps the key's position. If the other row has K and Up and this row has J,
        // pressing K twice leaves the other with J and Up and this one with K. If this row had no
        // key, the unknown code stands in and is erased, leaving the other with Up.
        std::replace(keys.begin(), keys.end(), key, given);
        keys.erase(std::remove(keys.begin(), keys.end(), SDL_SCANCODE_UNKNOWN), keys.end());
        live.Rebind(other->binding, keys);
        Say(row.label + ": " + name + ", swapped with " + other->label);
    } else {
        Say(row.label + ": " + name);
    }
    live.Rebind(row.binding, {key});
    SaveBindings();
    // Comes last because row was looked up through capture_; it also redraws the labels with the
    // new bindings.
    EndWait();
}

void SettingsScreen::OfferPad(eng::KeyBindings::PadInput input) {
    eng::KeyBindings& live = eng::SdlInput::DesktopBindings();
    Row& row = rows_[capture_->row];
    const eng::KeyBindings::Binding* mine = live.Find(row.binding);
    const Row* other = OtherOwner(rows_, live, row, &eng::KeyBindings::Binding::pad, input);
    const std::string name = eng::KeyBindings::PadLabel(input);
    if (other && capture_->swapPad != input) {
        capture_->swapPad = input;
        Say(name + " is " + other->label + "'s: press it again to swap, Back to leave both");
        return;
    }
    if (other) {
        std::vector<eng::KeyBindings::PadInput> pad = live.Find(other->binding)->pad;
        pad.erase(std::remove(pad.begin(), pad.end(), input), pad.end());
        // Unlike a key swap, the input given in exchange goes to the front, where Pads picks the
        // label from. If the other row has A and B and this row has X, taking B leaves the other
        // with X and A.
        if (mine && !mine->pad.empty()) pad.insert(pad.begin(), mine->pad.front());
        live.RebindPad(other->binding, pad);
        Say(row.label + ": " + name + ", swapped with " + other->label);
    } else {
        Say(row.label + ": " + name);
    }
    live.RebindPad(row.binding, {input});
    SaveBindings();
    EndWait();
}

void SettingsScreen::ResetAll() {
    EndWait();
    eng::SdlInput::DesktopBindings().LoadDefaults(eng::KeyBindings::DefaultsPath());
    SaveBindings();
    std::string error;
    const bool saved = eng::Settings::Current().Change(eng::Settings::Values{}, &error);
    // Notifying setters, so the listeners from Build move the pause sliders too. This has to
    // precede Refresh, which copies the pause sliders' values back into these.
    music_->SetValue(0.5f);
    sfx_->SetValue(0.5f);
    Say(saved ? "Back to the defaults" : "Back to the defaults, not saved: " + error);
    Refresh();
}

void SettingsScreen::SaveBindings() {
    const std::string path = eng::SdlInput::DesktopBindingsPath();
    std::string error;
    // With an empty path the folder is not tried and error stays empty, which selects the "no
    // settings folder" text. A failure here is logged and not shown on screen, and the new
    // bindings stay live.
    if (path.empty() || !eng::Storage::MakeConfigDir(error)) {
        eng::Log::Warning("Key bindings: not saved: " + (error.empty() ? "no settings folder" : error));
        return;
    }
    // Loaded afresh as the baseline for SaveOverrides; the live bindings cannot serve, since they
    // hold the player's changes.
    eng::KeyBindings defaults;
    defaults.LoadDefaults(eng::KeyBindings::DefaultsPath());
    eng::SdlInput::DesktopBindings().SaveOverrides(path, defaults);
}

void SettingsScreen::Say(std::string text) {
    // The text is kept in message_ even when there is no line to show it; an empty string clears
    // both.
    message_ = std::move(text);
    if (line_) line_->SetText(message_);
}
