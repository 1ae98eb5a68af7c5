// Kills a saving game at random moments and checks its slots after each kill.
//
//     kill_saves [KILLS [SEED]]        kills a saver KILLS times (1000), in a folder of its own
//     kill_saves --saver FOLDER GEN    saves into FOLDER without end, from generation GEN on
//     kill_saves --second-games [STARTS [SEED]]
//                                      starts the game STARTS times (40) on the folder of a saver
//
// The saver writes a manual slot, the next automatic slot (and with it the global game data) and
// the suspend slot, round after round; then it saves into one more manual slot, moves that save to
// the slot beside it (whose save comes back in exchange) and copies it on to a third. Each round is
// a generation: the title of its saves names it, and its variables are a pattern of it. After a
// kill, and the start-up's undoing of a copy or move that the kill cut off, every save file that is
// there must read back whole, as a save of one generation, and never older than what the file held
// before; the two slots of the move never hold the same save, and neither of their saves is older
// than before; and the unfinished file of a kill is gone once the next saver has started, as the
// game clears them at start-up.
//
// The saver holds its user folder as a game does. With --second-games one saver runs all along,
// and the game itself (playtest, beside this program) is started again and again on its folder at
// random moments: each start must end at once, saying that a game is already running. Before the
// first start and after each, what every file holds is read in passing: a save file that the saver
// only ever replaces must never be missing or older than it was, and the saves seen in the slots of
// the move and the copy must still be there, or newer ones in their place, once the saver has been
// killed and its cut-off copy or move undone; then every save must hold as after a kill.

#include "corex/files/data_files.h"
#include "corex/files/game_path.h"
#include "corex/files/save_file.h"
#include "corex/files/user_folder_lock.h"
#include "data/state/game_data.h"
#include "platform/clock.h"
#include "platform/user_folders.h"
#include "save/save_game.h"
#include "save/save_image.h"
#include "save/slots.h"
#include "script/lua_script.h"
#include "script/variables.h"
#include "support/corex/game_files.h"
#include "support/script/script_rig.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <tuple>

extern char** environ;

namespace {

constexpr int ballast_count = 3000;
constexpr int manual_slots = 3;
/// The slot saved into and moved from, the slot moved to, and the slot copied to.
constexpr int moved_from = 3;
constexpr int moved_to = 4;
constexpr int copied_to = 5;
constexpr std::string_view tale = R"(
function _tale_exist_(label) return label == "top" end
function _tale_jump_(label) end
function _tale_loop_() return "c" end
)";

std::int32_t ballast(std::int64_t generation, int index)
{
    std::uint64_t x = static_cast<std::uint64_t>(generation) * 0x9E3779B97F4A7C15u + index;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9u;
    return static_cast<std::int32_t>(x ^ (x >> 29));
}

std::string ballast_name(int index)
{
    return "Ballast" + std::to_string(index);
}

std::u16string title_of(std::int64_t generation)
{
    const std::string text = "generation " + std::to_string(generation);
    return {text.begin(), text.end()};
}

/// The save files that a round writes.
std::vector<int> save_files()
{
    std::vector<int> numbers;
    for (int slot = 0; slot < manual_slots; ++slot)
        numbers.push_back(save_slot::file_number(slot));
    numbers.push_back(save_slot::file_number(copied_to));
    for (int slot = save_slot::first_automatic; slot <= save_slot::suspend; ++slot)
        numbers.push_back(save_slot::file_number(slot));
    numbers.push_back(save_slot::global_file);
    return numbers;
}

/// The game's pieces that saving needs, with its save folder under `folder`.
class saving_game_t {
public:
    explicit saving_game_t(const std::filesystem::path& folder)
    {
        platform::install_clock(platform::make_real_clock());
        platform::set_user_folders(platform::user_folders_under(folder));
        files_.add(u"script\\tale.lua", tale);
        if (!CallScript(u"tale", "top"))
            std::abort();
    }

private:
    support::test_files_t files_;
    support::script_rig_t lua_;
};

/// Moves the save of `moved_from` to `moved_to` and copies it on to `copied_to`. Moving it there
/// and back first, and copying it twice, gives the kills more moves and copies to cut off.
bool move_and_copy()
{
    for (int move = 0; move < 3; ++move)
        if (!SwapSlots(moved_to, moved_from))
            return false;
    return CopySlot(copied_to, moved_to) && CopySlot(copied_to, moved_to);
}

int save_forever(const std::filesystem::path& folder, std::int64_t generation)
{
    saving_game_t game(folder);
    // As the game does at start-up. The saver before it may still be ending.
    constexpr double wait_for_killed_saver = 5;
    if (LockUserFolder(wait_for_killed_saver) == user_folder_lock_t::in_use) {
        std::fprintf(stderr, "kill_saves: the saver found its folder held\n");
        return EXIT_FAILURE;
    }
    RemoveUnfinishedSaves();
    UndoUnfinishedSlotChange();
    for (bool first = true;; first = false, ++generation) {
        ScriptVarMap.set_pair("Generation", static_cast<std::int32_t>(generation),
                              static_cast<std::int32_t>(generation >> 32));
        for (int index = 0; index < ballast_count; ++index)
            ScriptVarMap.set_integer(ballast_name(index), ballast(generation, index));
        const std::u16string title = title_of(generation);
        if (SaveGameState(title.c_str(), "top", false, false, save_kind::main) != 0 ||
            SaveGameData(save_command_of(static_cast<int>(generation % manual_slots)), true) != 0 ||
            SaveGameState(title.c_str(), "top", true, true, save_kind::main) != 0 ||
            SaveGameState(title.c_str(), "top", true, true, save_kind::suspend) != 0 ||
            SaveGameData(save_command_of(moved_from), true) != 0 || !move_and_copy()) {
            std::fprintf(stderr, "kill_saves: the saver could not save\n");
            return EXIT_FAILURE;
        }
        if (first) {
            std::puts("saving");
            std::fflush(stdout);
        }
    }
}

/// The generation of a whole save file, -1 for a missing one; nothing for one that is torn.
std::optional<std::int64_t> generation_in(int number)
{
    const std::u16string path = save_file_path(number);
    if (!is_exist_data_file(path))
        return -1;
    SaveImage image;
    if (!LoadSaveFile(path, 0, image))
        return std::nullopt;
    byte_reader_t reader(image.body);
    ScriptVariables variables;
    if (!variables.read(reader) || !variables.contains("Generation"))
        return std::nullopt;
    const std::int64_t generation =
        static_cast<std::uint32_t>(variables.integer("Generation")) |
        static_cast<std::int64_t>(variables.second("Generation")) << 32;
    if (image.header.title_text() != title_of(generation))
        return std::nullopt;
    for (int index = 0; index < ballast_count; ++index)
        if (variables.integer(ballast_name(index)) != ballast(generation, index))
            return std::nullopt;
    return generation;
}

std::u16string undo_note()
{
    return replace_path_extension(save_file_path(save_slot::working_file), u".undo");
}

/// Whether the two slots of the move hold whole saves of two generations, neither older than
/// before (`moved`, which follows them).
bool moved_pair_holds(int round, std::pair<std::int64_t, std::int64_t>& moved)
{
    const std::optional<std::int64_t> from = generation_in(save_slot::file_number(moved_from));
    const std::optional<std::int64_t> to = generation_in(save_slot::file_number(moved_to));
    if (!from || !to) {
        std::printf("kill %d: slot %d is torn\n", round, from ? moved_to : moved_from);
        return false;
    }
    const std::pair<std::int64_t, std::int64_t> now = std::minmax(*from, *to);
    if ((*from == *to && *from >= 0) || now.first < moved.first || now.second < moved.second) {
        std::printf("kill %d: the moved slots hold generations %lld and %lld (they held %lld and "
                    "%lld)\n",
                    round, static_cast<long long>(*from), static_cast<long long>(*to),
                    static_cast<long long>(moved.first), static_cast<long long>(moved.second));
        return false;
    }
    moved = now;
    return true;
}

/// Starts a saver and answers its process, once it has begun to save.
pid_t start_saver(const std::filesystem::path& folder, std::int64_t generation)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    const std::string program = platform::program_path().string();
    const std::string where = folder.string();
    const std::string from = std::to_string(generation);
    char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--saver"),
                         const_cast<char*>(where.c_str()), const_cast<char*>(from.c_str()),
                         nullptr};
    pid_t saver = -1;
    if (posix_spawn(&saver, program.c_str(), &actions, nullptr, arguments, environ) != 0)
        saver = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    char line[16] = {};
    if (saver > 0 && read(pipe_ends[0], line, sizeof line) <= 0) {
        waitpid(saver, nullptr, 0);
        saver = -1;
    }
    close(pipe_ends[0]);
    return saver;
}

/// Which file stands under a save's name: a file replaced by another is another.
std::tuple<bool, ino_t, std::int64_t> identity(int number)
{
    struct stat status = {};
    if (::stat(disk_path(save_file_path(number)).c_str(), &status) != 0)
        return {};
    return {true, status.st_ino, status.st_ctim.tv_sec * 1'000'000'000LL + status.st_ctim.tv_nsec};
}

/// What the files held while the saver ran, read in passing between its writes. While it runs,
/// every file but the two of the move is only ever replaced whole by a newer save. The two of the
/// move hand their saves to each other (one of them is empty until the second round), so a save
/// seen in either may only make way for newer ones in both; and the copy or move that the kill
/// cuts off is undone, which takes its slots back to what they held before it.
struct passing_record_t {
    /// The newest generation seen in each file.
    std::map<int, std::int64_t> newest;
    /// The generations seen in either slot of the move.
    std::set<std::int64_t> moved;
    /// Whether both slots of the move were seen holding a save at once.
    bool both_moved_held = false;
    int looks = 0;
    /// The looks that found the slots of the move between two changes, and judged them.
    int settled_looks = 0;
    int lost = 0;

    /// Reads every file, and counts each that has lost a save it was seen to hold.
    void look()
    {
        ++looks;
        const std::string where = "look " + std::to_string(looks);
        // First what has gone, and the slots of the move, before the saver writes them again.
        for (auto seen = newest.begin(); seen != newest.end();) {
            if (std::get<0>(identity(seen->first))) {
                ++seen;
                continue;
            }
            std::printf("%s: file %d is missing (it was seen with generation %lld)\n",
                        where.c_str(), seen->first, static_cast<long long>(seen->second));
            ++lost;
            seen = newest.erase(seen);
        }
        // Once both have held a save, the moves only ever replace them whole.
        bool emptied = false;
        for (const int slot : {moved_from, moved_to}) {
            if (!both_moved_held || std::get<0>(identity(save_slot::file_number(slot))))
                continue;
            std::printf("%s: slot %d of the move is empty\n", where.c_str(), slot);
            ++lost;
            emptied = true;
        }
        if (!emptied)
            look_at_moved_slots(where);
        for (const int number : save_files()) {
            // A file replaced while it is read may give a header and a body of two saves.
            const std::optional<std::int64_t> generation = generation_in(number);
            if (!generation)
                continue;
            const auto seen = newest.find(number);
            if (seen != newest.end() && *generation < seen->second) {
                std::printf("%s: file %d holds generation %lld, after %lld\n", where.c_str(),
                            number, static_cast<long long>(*generation),
                            static_cast<long long>(seen->second));
                ++lost;
                // Each loss is told once.
                newest.erase(seen);
            }
            if (*generation >= 0 && (!newest.contains(number) || *generation > newest[number]))
                newest[number] = *generation;
        }
    }

    /// After the kill and the undoing of what it cut off (`undone`): counts each save seen in
    /// passing that is neither there nor followed by a newer one. The undoing of a cut-off copy
    /// takes its destination back by the one save that the copy brought.
    void judge(bool undone)
    {
        for (const auto& [number, generation] : newest) {
            const std::optional<std::int64_t> now = generation_in(number);
            const bool copy_undone = undone && number == save_slot::file_number(copied_to);
            if (now && *now >= generation - (copy_undone ? 1 : 0))
                continue;
            std::printf("at the end: file %d is %s (it was seen with generation %lld)\n", number,
                        now ? (*now < 0 ? "missing" : "older") : "torn",
                        static_cast<long long>(generation));
            ++lost;
        }
        const std::optional<std::int64_t> from = generation_in(save_slot::file_number(moved_from));
        const std::optional<std::int64_t> to = generation_in(save_slot::file_number(moved_to));
        // One that is torn is told by the check after the kill.
        if (from && to)
            judge_moved_slots(*from, *to, "at the end");
    }

private:
    /// Takes in the saves of the two slots of the move, and judges them when they were read
    /// between two changes of the saver: with no copy or move under way, and neither file
    /// replaced while they were read.
    void look_at_moved_slots(const std::string& where)
    {
        // The saver is mostly busy copying and moving: it is caught between two changes soon.
        constexpr int tries = 50;
        const int from_file = save_slot::file_number(moved_from);
        const int to_file = save_slot::file_number(moved_to);
        for (int tried = 0; tried < tries; ++tried) {
            const auto before = std::pair(identity(from_file), identity(to_file));
            const bool changing = is_exist_data_file(undo_note());
            const std::optional<std::int64_t> from = generation_in(from_file);
            const std::optional<std::int64_t> to = generation_in(to_file);
            for (const std::optional<std::int64_t>& generation : {from, to})
                if (generation && *generation >= 0)
                    moved.insert(*generation);
            if (!changing && std::pair(identity(from_file), identity(to_file)) == before && from &&
                to) {
                ++settled_looks;
                both_moved_held |= *from >= 0 && *to >= 0;
                judge_moved_slots(*from, *to, where);
                return;
            }
        }
    }

    /// The two slots hold the two newest saves that they were seen to hold, or newer ones. Each
    /// loss is told once, and the saves before it are not looked for again.
    void judge_moved_slots(std::int64_t from, std::int64_t to, const std::string& where)
    {
        std::set<std::int64_t> newest_two = moved;
        for (const std::int64_t generation : {from, to})
            if (generation >= 0)
                newest_two.insert(generation);
        while (newest_two.size() > 2)
            newest_two.erase(newest_two.begin());
        for (const std::int64_t generation : newest_two) {
            if (generation == from || generation == to)
                continue;
            std::printf("%s: the save of generation %lld, seen in slot %d or %d, is gone (they "
                        "hold %lld and %lld)\n",
                        where.c_str(), static_cast<long long>(generation), moved_from, moved_to,
                        static_cast<long long>(from), static_cast<long long>(to));
            ++lost;
            moved.erase(moved.begin(), moved.upper_bound(generation));
        }
    }
};

/// What every kill must leave, after the start-up's undoing: counts what is torn, lost or older.
struct save_watch_t {
    std::map<int, std::int64_t> held;
    std::int64_t next = 1;
    int torn = 0;
    int undone = 0;
    // The saves of the two slots of the move, the older first.
    std::pair<std::int64_t, std::int64_t> moved = {-1, -1};

    /// Answers whether a cut-off copy or move was undone.
    bool check(int round)
    {
        // As the game does at start-up.
        const bool cut_off = is_exist_data_file(undo_note());
        undone += cut_off;
        if (!UndoUnfinishedSlotChange()) {
            std::printf("kill %d: a cut-off copy or move could not be undone\n", round);
            ++torn;
        }
        if (!moved_pair_holds(round, moved))
            ++torn;
        for (const int number : save_files()) {
            const std::optional<std::int64_t> generation = generation_in(number);
            const std::int64_t before = held.contains(number) ? held[number] : -1;
            if (!generation || *generation < before) {
                std::printf("kill %d: file %d is %s (it held generation %lld)\n", round, number,
                            generation ? "older" : "torn", static_cast<long long>(before));
                ++torn;
                continue;
            }
            held[number] = *generation;
            next = std::max({next, *generation + 1, moved.second + 1});
        }
        return cut_off;
    }
};

bool kill_saver(pid_t saver)
{
    ::kill(saver, SIGKILL);
    int status = 0;
    waitpid(saver, &status, 0);
    if (WIFSIGNALED(status))
        return true;
    std::fprintf(stderr, "kill_saves: the saver ended by itself (%d)\n", status);
    return false;
}

std::filesystem::path fresh_folder(std::string_view name)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

int kill_savers(int kills, std::uint64_t seed)
{
    const std::filesystem::path folder = fresh_folder("kill_saves-");
    saving_game_t reader(folder);
    std::mt19937_64 random(seed);
    // Up to a round of saving, moving and copying: most kills land while some file is being
    // written.
    std::uniform_int_distribution<int> delay_us(0, 250000);
    save_watch_t watch;
    for (int round = 1; round <= kills; ++round) {
        const pid_t saver = start_saver(folder, watch.next);
        if (saver <= 0) {
            std::fprintf(stderr, "kill_saves: the saver did not start\n");
            return EXIT_FAILURE;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        if (!kill_saver(saver))
            return EXIT_FAILURE;
        watch.check(round);
    }
    const int torn = watch.torn;
    const std::int64_t next = watch.next;
    const int undone = watch.undone;
    std::size_t leftovers = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        leftovers += entry.is_regular_file() && entry.path().extension() == ".tmp";
    std::printf("kill_saves: %d kills, %lld generations saved, %d cut-off copies or moves undone, "
                "%d torn, lost or older saves, %zu unfinished temporary files left\n",
                kills, static_cast<long long>(next - 1), undone, torn, leftovers);
    std::filesystem::remove_all(folder);
    // Each saver clears what the one before it left unfinished.
    return torn == 0 && next > 1 && leftovers <= 1 ? EXIT_SUCCESS : EXIT_FAILURE;
}

/// Runs the game on `folder` under a play script that would only let a frame pass; answers whether
/// it ended at once, saying that a game is already running.
bool second_game_refused(const std::filesystem::path& folder, const std::filesystem::path& play,
                         std::string& said)
{
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    const std::string program = (platform::program_path().parent_path() / "playtest").string();
    const std::string where = folder.string();
    const std::string script = play.string();
    char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>("--user"),
                         const_cast<char*>(where.c_str()),   const_cast<char*>("--no-raster"),
                         const_cast<char*>(script.c_str()),  nullptr};
    pid_t game = -1;
    if (posix_spawn(&game, program.c_str(), &actions, nullptr, arguments, environ) != 0)
        game = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_ends[1]);
    said.clear();
    char piece[4096];
    for (ssize_t count; (count = read(pipe_ends[0], piece, sizeof piece)) > 0;)
        said.append(piece, static_cast<std::size_t>(count));
    close(pipe_ends[0]);
    int status = 0;
    if (game <= 0 || waitpid(game, &status, 0) != game)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) != 0 &&
           said.find("The game is already running.") != std::string::npos &&
           said.find("ゲームはすでに起動しています。") != std::string::npos;
}

int start_second_games(int starts, std::uint64_t seed)
{
    const std::filesystem::path folder = fresh_folder("second_games-");
    const std::filesystem::path play = folder / "one_frame.lua";
    std::FILE* script = std::fopen(play.c_str(), "w");
    if (!script || std::fputs("frames(1)\n", script) < 0 || std::fclose(script) != 0)
        return EXIT_FAILURE;
    saving_game_t reader(folder);
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> delay_us(0, 250000);
    save_watch_t watch;
    const pid_t saver = start_saver(folder, watch.next);
    if (saver <= 0) {
        std::fprintf(stderr, "kill_saves: the saver did not start\n");
        return EXIT_FAILURE;
    }
    int refused = 0;
    passing_record_t record;
    record.look();
    const auto began = std::chrono::steady_clock::now();
    for (int start = 1; start <= starts; ++start) {
        std::this_thread::sleep_for(std::chrono::microseconds(delay_us(random)));
        std::string said;
        if (second_game_refused(folder, play, said))
            ++refused;
        else
            std::printf("start %d: the second game did not stop at once:\n%s\n", start,
                        said.c_str());
        record.look();
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // A saver that ended by itself could not save: what it left is judged all the same.
    const bool killed = kill_saver(saver);
    record.judge(watch.check(starts));
    std::printf("kill_saves: %d second games started beside a saver in %.1f s, %d of them told "
                "that a game is already running; %lld generations saved; %d looks in passing (%d "
                "of them between two moves) saw saves in %zu files and %zu in the moved slots, %d "
                "of them lost; %d torn, lost or older saves after the kill\n",
                starts, seconds, refused, static_cast<long long>(watch.next - 1), record.looks,
                record.settled_looks, record.newest.size(), record.moved.size(), record.lost,
                watch.torn);
    std::filesystem::remove_all(folder);
    const bool kept = watch.torn == 0 && record.lost == 0 && !record.newest.empty();
    return killed && refused == starts && kept && watch.next > 1 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string_view(argv[1]) == "--saver")
        return save_forever(argv[2], std::atoll(argv[3]));
    if (argc >= 2 && std::string_view(argv[1]) == "--second-games") {
        const int starts = argc > 2 ? std::atoi(argv[2]) : 40;
        const std::uint64_t seed = argc > 3 ? std::strtoull(argv[3], nullptr, 10) : 1;
        return starts > 0 ? start_second_games(starts, seed) : 2;
    }
    const int kills = argc > 1 ? std::atoi(argv[1]) : 1000;
    const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1;
    if (kills <= 0) {
        std::fprintf(stderr, "usage: kill_saves [KILLS [SEED]]\n");
        return 2;
    }
    return kill_savers(kills, seed);
}
