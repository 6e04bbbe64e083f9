/*
 * Plays bot campaigns, either one in this process or a range of seeds with a child process for
 * each. RunCampaignCommand checks the options and then takes one of the two ways; a child is this
 * same program started with --seed, so it takes the single way. The JSON lines a child prints are
 * its whole answer: RunSeeds collects them through a pipe and parses them back into a
 * CampaignResult. Both ways, when nothing fails first, end in Finish, which writes the report and
 * picks the exit code. JSON goes to stdout; the table, faults and errors go to stderr.
 */
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "apps/castlewatch/Commands.h"
#include "apps/castlewatch/HeadlessRun.h"
#include "engine/core/AllocCounter.h"
#include "engine/platform/Storage.h"
#include "game/bot/Campaign.h"
#include "game/bot/CampaignReport.h"

extern char** environ;

namespace {

const Verb& Self() { return FindVerb("campaign"); }
int Fail(const std::string& message) { return UsageError(Self(), message); }

// Reads a whole number from 0 up into any integer type. Casting back catches a value too big for
// T: 4294967301 put into a 32-bit int becomes 5, which differs, so it is refused. By then `out` is
// already overwritten, so a caller must not use it after false.
template <class T>
bool Whole(const std::string& v, T& out) {
    long long n = 0;
    if (!ParseWhole(v, n) || n < 0) return false;
    out = static_cast<T>(n);
    return static_cast<long long>(out) == n;
}

// The frame loop's own: the save writer may allocate beside it at any moment.
long Allocations() { return static_cast<long>(eng::AllocCounter::ThisThread()); }

int Finish(const std::vector<CampaignResult>& results, const std::string& reportDir) {
    if (!reportDir.empty()) {
        std::string error;
        if (!CampaignReport::Write(reportDir, results, &error)) {
            std::fprintf(stderr, "castlewatch campaign: %s\n", error.c_str());
            return 1;
        }
    }
    if (results.size() > 1) std::fputs(CampaignReport::Table(results).c_str(), stderr);
    int rc = 0;
    // One fault is enough for exit code 1, but the loop goes on so that every faulty campaign gets
    // its line.
    for (const CampaignResult& r : results)
        if (r.fault) {
            std::fprintf(stderr, "%s\n", r.fault->ToLine().c_str());
            rc = 1;
        }
    return rc;
}

// One seed's process and what it has printed so far. `fd` is -1 before the start and again once
// the output has ended, so fd >= 0 means there is still a pipe to read.
struct Child {
    std::uint64_t seed = 0;
    pid_t pid = -1;
    int fd = -1;
    std::string out;
};

// Starts this program again for one seed, its stdout into a pipe.
bool Spawn(Child& c, const std::vector<std::string>& common) {
    int p[2];
    if (pipe(p) != 0) return false;
    std::vector<std::string> args = {"castlewatch", "campaign", "--seed", std::to_string(c.seed)};
    args.insert(args.end(), common.begin(), common.end());
    // These pointers lead into the strings of `args`, so `args` must not change until posix_spawn
    // has returned. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, p[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&fa, p[0]);
    posix_spawn_file_actions_addclose(&fa, p[1]);
    // /proc/self/exe is the binary now running, wherever it is installed; "castlewatch" in the
    // arguments is only the name it is given.
    const int rc = posix_spawn(&c.pid, "/proc/self/exe", &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // The child holds its own copy of the write end. If this one stayed open, read() would never
    // report the end of the output and RunSeeds would wait forever.
    close(p[1]);
    if (rc != 0) {
        close(p[0]);
        return false;
    }
    c.fd = p[0];
    return true;
}

int RunSeeds(std::uint64_t first, std::uint64_t last, int jobs, const std::vector<std::string>& common,
             const std::string& reportDir) {
    std::vector<Child> children;
    for (std::uint64_t s = first; s <= last; ++s) children.push_back({s, -1, -1, {}});
    // `next` counts the children started, and running + done == next after each step. With 5 seeds
    // and 2 jobs, seeds one and two start at once and the third starts when either of them ends.
    std::size_t next = 0, running = 0, done = 0;
    while (done < children.size()) {
        while (running < static_cast<std::size_t>(jobs) && next < children.size()) {
            if (!Spawn(children[next], common)) {
                std::fprintf(stderr, "castlewatch campaign: could not start seed %llu\n",
                             static_cast<unsigned long long>(children[next].seed));
                return 1;
            }
            ++next, ++running;
        }
        // Built anew on each round, since children come and go. fds[i] belongs to who[i]; the
        // pointers stay good because `children` no longer grows.
        std::vector<pollfd> fds;
        std::vector<Child*> who;
        for (Child& c : children)
            if (c.fd >= 0) fds.push_back({c.fd, POLLIN, 0}), who.push_back(&c);
        // A wait cut short by a signal is simply begun again.
        if (poll(fds.data(), fds.size(), -1) < 0) continue;
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // POLLHUP counts as ready too: a child that ends with nothing left to read may raise
            // it without POLLIN, and its end must still be seen.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Child& c = *who[i];
            char buf[65536];
            // One read per ready pipe, so this never blocks on a slow child; whatever is left over
            // makes the next poll return at once. Reading while the children run also matters, as
            // a full pipe would stop a child in its write.
            const ssize_t n = read(c.fd, buf, sizeof buf);
            if (n > 0) {
                c.out.append(buf, static_cast<std::size_t>(n));
                continue;
            }
            close(c.fd);
            c.fd = -1;
            int status = 0;
            // The output has ended, so the child is collected here; otherwise it would stay a
            // zombie until this program exits.
            waitpid(c.pid, &status, 0);
            --running, ++done;
        }
    }
    std::vector<CampaignResult> results;
    // In seed order, not in the order of finishing, so the output does not depend on --jobs.
    for (Child& c : children) {
        CampaignResult r;
        std::string error;
        if (!CampaignReport::ParseLines(c.out, r, &error)) {
            std::fprintf(stderr, "castlewatch campaign: seed %llu: %s\n",
                         static_cast<unsigned long long>(c.seed), error.c_str());
            return 1;
        }
        std::fputs(c.out.c_str(), stdout);
        results.push_back(std::move(r));
    }
    std::fflush(stdout);
    return Finish(results, reportDir);
}

}  // namespace

int RunCampaignCommand(const ParsedArgs& args) {
    Campaign::Options o;
    std::string reportDir;
    std::uint64_t first = 0, last = 0;
    bool seeds = false;
    bool reaction = false;
    int jobs = 1;
    std::vector<std::string> common;  // passed on to every seed's process
    if (!args.positional.empty()) return Fail("unexpected \"" + args.positional.front() + "\"");
    for (const auto& [a, v] : args.options) {
        if (a == "--ads" || a == "--no-shop") {
            (a == "--ads" ? o.ads : o.shop) = a == "--ads";
            common.push_back(a);
        } else if (a == "--player") {
            if (!PlayerModel::Parse(v, o.player))
                return Fail("--player is expert or casual, not \"" + v + "\"");
            common.insert(common.end(), {a, v});
        } else if (a == "--reaction-ms") {
            if (!Whole(v, o.player.reactionMs) || o.player.reactionMs > PlayerModel::kMaxReactionMs)
                return Fail("--reaction-ms wants 0 to " + std::to_string(PlayerModel::kMaxReactionMs) +
                            " milliseconds, not \"" + v + "\"");
            reaction = true;
            common.insert(common.end(), {a, v});
        } else if (a == "--seed") {
            // Not added to `common`, because Spawn gives every child its own --seed. The options
            // about the data directory, the report and the jobs stay out as well: they concern
            // this process only.
            if (!Whole(v, o.seed)) return Fail("--seed wants a whole number, not \"" + v + "\"");
        } else if (a == "--data-dir") {
            if (v.empty()) return Fail("--data-dir needs a directory");
            o.dataDir = v;
        } else if (a == "--max-attempts") {
            if (!Whole(v, o.maxAttempts) || o.maxAttempts < 1)
                return Fail("--max-attempts wants a whole number from 1, not \"" + v + "\"");
            common.insert(common.end(), {a, v});
        } else if (a == "--until-level") {
            if (!Whole(v, o.untilLevel) || o.untilLevel < 1 || o.untilLevel > 75)
                return Fail("--until-level wants a map level from 1 to 75, not \"" + v + "\"");
            common.insert(common.end(), {a, v});
        } else if (a == "--report") {
            if (v.empty()) return Fail("--report needs a directory");
            reportDir = v;
        } else if (a == "--seeds") {
            const std::size_t dash = v.find('-');
            // "1-1000" passes, as 1000 - 1 is 999. "-5" fails on the empty text before the dash
            // and "3--1" on the negative end. last < first is tested before the subtraction, which
            // would wrap round in unsigned numbers.
            if (dash == std::string::npos || !Whole(v.substr(0, dash), first) ||
                !Whole(v.substr(dash + 1), last) || last < first || last - first > 999)
                return Fail("--seeds wants a range A-B of at most 1000 seeds, not \"" + v + "\"");
            seeds = true;
        } else if (a == "--jobs") {
            if (!Whole(v, jobs) || jobs < 1 || jobs > 256)
                return Fail("--jobs wants 1 to 256, not \"" + v + "\"");
        } else if (a == "--go-past") {
            std::stringstream list(v);
            // Empty pieces are dropped, so "a,,b" gives two rules. Children get the text unsplit
            // and split it themselves.
            for (std::string rule; std::getline(list, rule, ',');)
                if (!rule.empty()) o.goPast.push_back(rule);
            common.insert(common.end(), {a, v});
        } else if (a == "--max-level-seconds") {
            double s = 0;
            if (!ParseNumber(v, s) || !(s > 0) || s > 36000)
                return Fail("--max-level-seconds wants game seconds from 0 to 36000, not \"" + v + "\"");
            o.maxLevelSeconds = static_cast<float>(s);
            common.insert(common.end(), {a, v});
        }
    }
    // Checked after the loop because options may come in any order: --reaction-ms can stand before
    // --player.
    if (reaction && !o.player.casual()) return Fail("--reaction-ms goes with --player casual");
    if (seeds && !o.dataDir.empty())
        return Fail("--seeds plays new players only; --data-dir is for one seed");
    if (jobs > 1 && !seeds) return Fail("--jobs goes with --seeds");

    if (!o.dataDir.empty()) {
        std::string error;
        if (!eng::Storage::Resolve(o.dataDir, o.dataDir, error)) {
            std::fprintf(stderr, "castlewatch campaign: %s\n", error.c_str());
            return 1;
        }
    }
    // Comes before the split, so children inherit the SDL driver variables it sets.
    UseHeadlessDrivers();
    if (seeds) return RunSeeds(first, last, jobs, common, reportDir);

    o.allocations = Allocations;
    // Flushed after each battle, so a reader of the pipe or terminal sees it at once and a later
    // crash does not lose it.
    o.onAttempt = [](const CampaignAttempt& a) {
        std::printf("%s\n", a.ToJson().c_str());
        std::fflush(stdout);
    };
    CampaignResult r;
    {
        // The inner block ends the Campaign before the summary is printed; only its result lives
        // on.
        Campaign c(o);
        r = c.Run();
    }
    std::printf("%s\n", r.SummaryJson().c_str());
    std::fflush(stdout);
    return Finish({r}, reportDir);
}
