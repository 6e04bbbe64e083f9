// cw_render_clip: synthesizes clips from the recipes and writes them as WAV files, so a
// recipe can be listened to or inspected (sox FILE -n stat; sox FILE -n spectrogram).
//   cw_render_clip [--recipes DIR] CLIP OUT.wav
//   cw_render_clip [--recipes DIR] --all OUTDIR
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/SoundBank.h"
#include "engine/core/ContentDir.h"
#include "engine/core/SafeFile.h"

namespace {
bool Write(const eng::AudioClip& clip, const std::string& path) {
    const auto wav = clip.EncodeWav();
    std::string error;
    if (!eng::SafeFile::Write(path, {reinterpret_cast<const std::uint8_t*>(wav.data()), wav.size()}, error)) {
        std::fprintf(stderr, "cw_render_clip: cannot write %s\n", error.c_str());
        return false;
    }
    std::printf("%s: %.3f s -> %s\n", clip.name().c_str(), clip.length(), path.c_str());
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string dir = eng::ContentDir::File("audio");
    if (args.size() >= 2 && args[0] == "--recipes") {
        dir = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: cw_render_clip [--recipes DIR] CLIP OUT.wav | --all OUTDIR\n");
        return 2;
    }
    eng::SoundBank bank;
    auto report = bank.LoadDirectory(dir);
    std::printf("built %d clips in %.1f ms (%d broken)\n", report.built, report.milliseconds, report.failed);
    if (args[0] == "--all") {
        std::filesystem::create_directories(args[1]);
        bool ok = true;
        for (const auto& name : bank.names())
            ok = Write(*bank.Find(name), args[1] + "/" + name + ".wav") && ok;
        return ok && report.failed == 0 ? 0 : 1;
    }
    const eng::AudioClip* clip = bank.Find(args[0]);
    if (!clip) {
        std::fprintf(stderr, "no clip named %s in %s\n", args[0].c_str(), dir.c_str());
        return 1;
    }
    return Write(*clip, args[1]) ? 0 : 1;
}
