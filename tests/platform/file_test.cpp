#include "platform/file.h"

#include "support/platform/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

using step_t = replace_result_t::step_t;

bool write_new(file_t& file)
{
    return file.write("new", 3);
}

TEST(File, ReadsWholeFilesAndPrefixesButNothingElse)
{
    const support::temp_folder_t folder;
    const path_t path = folder.write("a.txt", "hello");
    folder.write("empty.txt", "");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);

    EXPECT_EQ(read_file(path)->size(), 5u);
    EXPECT_EQ(read_file(path, 2), (std::vector<std::uint8_t>{'h', 'e'}));
    EXPECT_EQ(read_file(path, 99)->size(), 5u);
    EXPECT_EQ(read_file(folder / "empty.txt"), std::vector<std::uint8_t>());
    EXPECT_FALSE(read_file(folder.path()));
    EXPECT_FALSE(read_file(folder / "pipe"));
    EXPECT_FALSE(read_file(folder / "missing"));
    EXPECT_EQ(last_file_error(), ENOENT);

    std::uint8_t two[2];
    const file_t file(path, file_t::mode_t::read);
    EXPECT_TRUE(file.read_at(3, two));
    EXPECT_EQ(two[1], 'o');
    EXPECT_FALSE(file.read_at(4, two));
}

TEST(File, ListsAFolderByName)
{
    const support::temp_folder_t folder;
    folder.write("b.dat", "12");
    folder.write("a/inner.dat", "");
    const auto entries = list_folder(folder.path());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].info.is_folder);
    EXPECT_EQ(entries[1].name, "b.dat");
    EXPECT_EQ(entries[1].info.size, 2u);
    EXPECT_NEAR(entries[1].info.modified, make_real_clock()->now(), 3600.0 * file_time_per_second);
    EXPECT_TRUE(list_folder(folder / "missing").empty());
}

TEST(File, ACopyKeepsItsTime)
{
    const support::temp_folder_t folder;
    const path_t source = folder.write("a", "data");
    std::filesystem::last_write_time(source, std::filesystem::last_write_time(source) -
                                                 std::chrono::hours(50));
    ASSERT_TRUE(duplicate_file(source, folder / "b"));
    EXPECT_EQ(folder.read("b"), "data");
    EXPECT_EQ(file_info(folder / "b")->modified, file_info(source)->modified);
}

TEST(SafeReplace, MakesFoldersAndLeavesOnlyTheNewFile)
{
    const support::temp_folder_t folder;
    ASSERT_TRUE(replace_file(folder / "save/slot.dat", write_new));
    EXPECT_EQ(folder.read("save/slot.dat"), "new");
    EXPECT_EQ(list_folder(folder / "save").size(), 1u);

    EXPECT_EQ(replace_file(folder / "save", write_new).failed_step, step_t::rename);
    EXPECT_EQ(replace_file(folder / "save/slot.dat/x", write_new).failed_step,
              step_t::create_folder);
}

TEST(SafeReplace, OnlyTheTemporariesOfWritersThatNoLongerRunAreRemoved)
{
    const support::temp_folder_t folder;
    // A writer that was killed: a process that has ended.
    const pid_t ended = fork();
    if (ended == 0)
        _exit(0);
    ASSERT_GT(ended, 0);
    waitpid(ended, nullptr, 0);
    const auto named = [](pid_t writer, const char* serial) {
        return "~" + std::to_string(writer) + "-" + serial + ".tmp";
    };
    folder.write(named(ended, "1"), "half");
    folder.write(named(ended, "2"), "half");
    const std::vector<std::string> kept = {named(::getpid(), "1"), named(::getppid(), "1"),
                                           named(ended, "x"), "~" + std::to_string(ended) + ".tmp",
                                           "slot.dat"};
    for (const std::string& name : kept)
        folder.write(name, "kept");

    EXPECT_EQ(remove_abandoned_temporaries(folder.path()), 2u);
    std::vector<std::string> left;
    for (const folder_entry_t& entry : list_folder(folder.path()))
        left.push_back(entry.name);
    EXPECT_THAT(left, testing::UnorderedElementsAreArray(kept));
}

TEST(SafeReplace, AFailedWriterLeavesTheOldFileWhole)
{
    const support::temp_folder_t folder;
    const path_t path = folder.write("slot.dat", "old");
    const auto refuses = [](file_t& file) { return !write_new(file); };
    const auto throws = [](file_t& file) -> bool {
        write_new(file);
        throw std::runtime_error("stop");
    };
    EXPECT_EQ(replace_file(path, refuses).failed_step, step_t::write);
    EXPECT_THROW(replace_file(path, throws), std::runtime_error);
    EXPECT_EQ(folder.read("slot.dat"), "old");
    EXPECT_EQ(list_folder(folder.path()).size(), 1u);
}

TEST(SafeReplace, AFullDiskFailsEvenWhenTheWriterDoesNotNotice)
{
    const support::temp_folder_t folder;
    const path_t path = folder.write("slot.dat", "old");
    const auto careless = [](file_t& file) {
        rlimit before{};
        ::getrlimit(RLIMIT_FSIZE, &before);
        const rlimit two_bytes{2, before.rlim_max};
        const auto handler = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &two_bytes);
        write_new(file);
        ::setrlimit(RLIMIT_FSIZE, &before);
        std::signal(SIGXFSZ, handler);
        return true;
    };
    const replace_result_t result = replace_file(path, careless);
    EXPECT_EQ(result.failed_step, step_t::write);
    EXPECT_EQ(result.error, EFBIG);
    EXPECT_EQ(folder.read("slot.dat"), "old");
}

/// The serial of the temporary name that a safe replace in `folder` uses now.
unsigned temporary_serial_in_use(const path_t& folder)
{
    unsigned serial = 0;
    replace_file(folder / "probe", [&](file_t&) {
        for (const folder_entry_t& entry : list_folder(folder))
            if (entry.name.starts_with('~'))
                serial = std::stoul(entry.name.substr(entry.name.find('-') + 1));
        return true;
    });
    return serial;
}

TEST(SafeReplace, NothingPlantedUnderTheNextTemporaryNamesIsFollowedOrReused)
{
    const std::pair<const char*, std::function<bool(const path_t&)>> writers[] = {
        {"safe replace", [](const path_t& to) { return bool(replace_file(to, write_new)); }},
        {"file made in place",
         [](const path_t& to) {
             file_t file = create_in_place(to);
             return file && write_new(file) && file.close();
         }},
    };
    for (const auto& [what, write] : writers) {
        const support::temp_folder_t folder;
        const path_t victim = folder.write("elsewhere/victim.txt", "not the game's");
        // The names are the writer's number and a serial, so the next few are easily guessed.
        const unsigned in_use = temporary_serial_in_use(folder.path());
        ASSERT_GT(in_use, 0u) << what;
        std::vector<path_t> planted;
        for (unsigned serial = in_use + 1; serial <= in_use + 8; ++serial) {
            planted.push_back(folder / ("~" + std::to_string(::getpid()) + "-" +
                                        std::to_string(serial) + ".tmp"));
            std::filesystem::create_symlink((serial - in_use) % 2 ? victim : folder / "nowhere",
                                            planted.back());
        }

        ASSERT_TRUE(write(folder / "written")) << what;
        EXPECT_EQ(folder.read("elsewhere/victim.txt"), "not the game's") << what;
        EXPECT_FALSE(std::filesystem::is_symlink(folder / "written")) << what;
        EXPECT_EQ(folder.read("written"), "new") << what;
        for (const path_t& link : planted)
            EXPECT_TRUE(std::filesystem::is_symlink(link)) << what << ": " << link;
    }
}

} // namespace
} // namespace platform
