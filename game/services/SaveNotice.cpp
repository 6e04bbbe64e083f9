#include "game/services/SaveNotice.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/profile/KnightInfosController.h"
#include "game/profile/SaveLoadSystem.h"

namespace {

// Both clear of the banner at the top centre (350 x 50) and of every button.
// In a level the win, lose and pause panels start 460 units from the left edge; in the
// kingdom the menu screens end 90 units above the bottom edge.
struct Layout {
    eng::UiPlace strip;
    float headlineSize, headlineHeight, detailSize;
};
constexpr Layout kUnderBars{{{0, 1}, {30, -185}, {410, 220}}, 30, 78, 21};
constexpr Layout kBottomBand{{{0.5f, 0}, {0, 4}, {1040, 80}}, 27, 36, 20};

// Reasons come from the file system and may name whole paths; the strip has room for a line
// or two, and the log keeps the whole text.
std::string Shortened(std::string reason) {
    const std::string path = SaveLoadSystem::GetSavePath();
    if (!path.empty())
        for (std::size_t at; (at = reason.find(path)) != std::string::npos;)
            reason.replace(at, path.size(), SaveLoadSystem::kFileName);
    // "<path> cannot be read: why" says no more than the headline until the why.
    if (const std::size_t at = reason.find(" cannot be read: "); at != std::string::npos)
        reason = reason.substr(at + 17);
    constexpr std::size_t kMax = 56;
    if (reason.size() > kMax) reason = reason.substr(0, kMax - 3) + "...";
    return reason;
}

}  // namespace

SaveNotice& SaveNotice::Build(eng::Scene& scene, Place place) {
    const Layout& l = place == Place::UnderBars ? kUnderBars : kBottomBand;
    eng::Canvas& canvas = eng::CreateCanvas(scene, "SaveNoticeCanvas", kSortingOrder);
    SaveNotice& notice = canvas.gameObject().AddComponent<SaveNotice>();
    eng::Image& strip =
        eng::CreateImage(canvas.gameObject(), "imgSaveNotice", l.strip, {0.16f, 0.06f, 0.04f, 0.9f});
    // Nothing under the strip stops working because it is there.
    strip.SetRaycastTarget(false);
    const float h = l.strip.size.y, w = l.strip.size.x - 48;
    eng::Image& edge =
        eng::CreateImage(strip.gameObject(), "edge", {{0, 0.5f}, {0, 0}, {10, h}}, {1, 0.72f, 0.2f, 1});
    edge.SetRaycastTarget(false);
    notice.headline_ =
        &eng::CreateText(strip.gameObject(), "txtHeadline", {{0, 1}, {26, -4}, {w, l.headlineHeight}}, "",
                         l.headlineSize, eng::TextAnchor::MiddleLeft, {1, 0.8f, 0.3f, 1});
    notice.headline_->SetFontStyle(eng::FontStyle::Bold);
    notice.detail_ = &eng::CreateText(strip.gameObject(), "txtDetail",
                                      {{0, 1}, {26, -4 - l.headlineHeight}, {w, h - 8 - l.headlineHeight}},
                                      "", l.detailSize, eng::TextAnchor::UpperLeft, {0.96f, 0.93f, 0.88f, 1});
    notice.strip_ = &strip.gameObject();
    strip.gameObject().SetActive(false);
    return notice;
}

// After the profile, which finds out at its start whether the save can be read.
SaveNotice::SaveNotice() { SetExecutionOrder(KnightInfosController::kExecutionOrder + 1); }

void SaveNotice::Start() {
    // The loading screen has no profile; it only looks whether a file is there, so ask the
    // file itself once.
    if (!KnightInfosController::Instance) {
        using Status = SaveLoadSystem::FileResult::Status;
        const std::string path = SaveLoadSystem::GetSavePath();
        const SaveLoadSystem::FileResult r = SaveLoadSystem::ReadSaveFile(path);
        if (r.status == Status::Unreadable || r.status == Status::NotAFile)
            unreadableWithoutProfile_ = path + " cannot be read: " + r.message;
    }
    // A save that failed in an earlier scene has not been made good yet: say so here too.
    Take(SaveLoadSystem::LastSaveReport());
}

void SaveNotice::Update() {
    // The report is copied only when a save has finished since the last frame.
    if (SaveLoadSystem::FinishedSaves() != seenSaves_) {
        Take(SaveLoadSystem::LastSaveReport());
    } else {
        Refresh();
    }
}

void SaveNotice::Take(const SaveLoadSystem::SaveReport& report) {
    seenSaves_ = report.finished;
    lastSaveOk_ = report.ok;
    Refresh();
    if (message_ == Message::NotSaved)
        detail_->SetText("Tried again at the next save (" + Shortened(report.error) + ")");
}

void SaveNotice::Refresh() {
    const KnightInfosController* profile = KnightInfosController::Instance;
    const bool unreadable = profile ? !profile->unreadableSave().empty() : !unreadableWithoutProfile_.empty();
    // An unreadable save explains every save after it being refused; it stays the message.
    if (unreadable) {
        Show(Message::Unreadable);
    } else if (!lastSaveOk_) {
        Show(Message::NotSaved);
    } else {
        Show(Message::None);
    }
}

void SaveNotice::Show(Message m) {
    if (m == message_) return;
    message_ = m;
    switch (m) {
        case Message::None:
            headline_->SetText("");
            detail_->SetText("");
            break;
        case Message::NotSaved:
            headline_->SetText("Progress could not be saved");
            break;
        case Message::Unreadable:
            headline_->SetText("The saved game cannot be read");
            detail_->SetText("Playing without saving, the file left as it is (" +
                             Shortened(KnightInfosController::Instance
                                           ? KnightInfosController::Instance->unreadableSave()
                                           : unreadableWithoutProfile_) +
                             ")");
            break;
    }
    strip_->SetActive(m != Message::None);
}
