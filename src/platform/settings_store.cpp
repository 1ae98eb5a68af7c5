#include "platform/settings_store.h"

#include "platform/processes.h"
#include "platform/unicode.h"
#include "platform/user_folders.h"

#include <QFile>
#include <QSettings>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

using settings_opener_t = std::function<std::unique_ptr<QSettings>()>;

// QSettings would read numbers back as text, so each value is stored behind the name of its type.
constexpr QStringView number_prefix = u"dword:";
constexpr QStringView text_prefix = u"text:";
constexpr QStringView bytes_prefix = u"hex:";

constexpr char empty_name[] = "%";

QString to_qt(std::u16string_view text)
{
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

std::u16string folded(std::u16string_view text)
{
    std::u16string result(text);
    for (char16_t& unit : result) {
        if (unit >= u'A' && unit <= u'Z')
            unit += u'a' - u'A';
    }
    return result;
}

QString encode_value(const setting_t& value)
{
    if (const auto* number = std::get_if<std::uint32_t>(&value))
        return number_prefix.toString() + QString::number(*number);
    if (const auto* text = std::get_if<std::u16string>(&value))
        return text_prefix.toString() + to_qt(*text);
    const auto& bytes = std::get<std::vector<std::uint8_t>>(value);
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
    return bytes_prefix.toString() + QString::fromLatin1(raw.toHex());
}

/// A value written by hand without its type is a number when it reads as one, else text.
setting_t decode_value(const QString& stored)
{
    if (stored.startsWith(text_prefix))
        return stored.mid(text_prefix.size()).toStdU16String();
    if (stored.startsWith(bytes_prefix)) {
        const QByteArray raw = QByteArray::fromHex(stored.mid(bytes_prefix.size()).toLatin1());
        return std::vector<std::uint8_t>(raw.begin(), raw.end());
    }
    bool is_number = false;
    const qsizetype digits = stored.startsWith(number_prefix) ? number_prefix.size() : 0;
    const qlonglong number = stored.mid(digits).toLongLong(&is_number);
    if (is_number)
        return static_cast<std::uint32_t>(number);
    return stored.toStdU16String();
}

/// QSettings takes slashes for groups and has no empty key.
QString encode_name(std::u16string_view name)
{
    if (name.empty())
        return empty_name;
    return to_qt(name).replace('%', "%25").replace('/', "%2F").replace('\\', "%5C");
}

std::u16string decode_name(QString name)
{
    if (name == empty_name)
        return {};
    return name.replace("%5C", "\\").replace("%2F", "/").replace("%25", "%").toStdU16String();
}

/// Even the empty section is a group: removing a bare key would remove the group of that name.
QString stored_key(std::u16string_view section, std::u16string_view name)
{
    return encode_name(section) + '/' + encode_name(name);
}

/// Whether a settings file is text of sections, names and values, as this store and a person
/// write it; binary or foreign bytes are not.
bool reads_as_settings(const QSettings& settings)
{
    if (settings.format() != QSettings::IniFormat && settings.format() != QSettings::NativeFormat)
        return true;
    const auto file = read_file(path_t(settings.fileName().toStdString()), 0, std::uint64_t{16} << 20);
    if (!file)
        return !is_file(path_t(settings.fileName().toStdString()));
    const QByteArray bytes(reinterpret_cast<const char*>(file->data()), std::ssize(*file));
    const QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() != bytes)
        return false;
    for (const QString& raw : text.split('\n')) {
        const QString line = raw.trimmed();
        const bool readable = line.isEmpty() || line.startsWith(';') || line.startsWith('#') ||
                              (line.startsWith('[') && line.endsWith(']')) || line.contains('=');
        const bool plain = std::ranges::none_of(line, [](QChar unit) {
            return unit.unicode() < 0x20 && unit != '\t';
        });
        if (!readable || !plain)
            return false;
    }
    return true;
}

/// Answers from memory, and writes every change through when it has somewhere to write.
class cached_settings_t final : public settings_store_t {
public:
    /// Only reads: the disk is left as it is until the store is taken over or written to.
    explicit cached_settings_t(settings_opener_t open) : open_(std::move(open))
    {
        if (!open_)
            return;
        const std::unique_ptr<QSettings> settings = open_();
        file_ = path_t(settings->fileName().toStdString());
        reserve_ = path_t(file_.native() + ".reserve");
        // Its next write would drop every line that does not read, and what it held with them:
        // it is moved aside first, and the settings begin anew.
        damaged_found_ =
            settings->status() == QSettings::FormatError || !reads_as_settings(*settings);
        if (!damaged_found_)
            load(*settings);
    }

    path_t damaged_file_kept() const override
    {
        const std::scoped_lock lock(mutex_);
        return damaged_;
    }

    void take_over() override
    {
        const std::scoped_lock lock(mutex_);
        settle();
        if (!open_ || file_.empty() || writer_holds_lock())
            return;
        const path_t folder = file_.parent_path();
        const bool lock_left = entry_exists(path_t(file_.native() + ".lock")) ||
                               entry_exists(path_t(file_.native() + ".lock.rmlock"));
        for (const folder_entry_t& entry : list_folder(folder)) {
            if (!entry.info.is_folder && is_leftover(entry.name, lock_left))
                remove_file(folder / entry.name);
        }
        // What the making of the reserve left.
        remove_abandoned_temporaries(folder);
    }

    std::optional<setting_t> read(std::u16string_view section, std::u16string_view name) override
    {
        const std::scoped_lock lock(mutex_);
        const auto found = entries_.find({folded(section), folded(name)});
        return found != entries_.end() ? std::optional(found->second.value) : std::nullopt;
    }

    bool write(std::u16string_view section, std::u16string_view name,
               const setting_t& value) override
    {
        return store(section, name, value, false);
    }

    bool write_from_reserve(std::u16string_view section, std::u16string_view name,
                            const setting_t& value) override
    {
        return store(section, name, value, true);
    }

    bool remove(std::u16string_view section, std::u16string_view name) override
    {
        const std::scoped_lock lock(mutex_);
        const auto old = entries_.find({folded(section), folded(name)});
        if (old == entries_.end())
            return true;
        if (!persist([&](QSettings& settings) { settings.remove(old->second.stored_key); }, false))
            return false;
        entries_.erase(old);
        return true;
    }

    std::vector<std::u16string> names(std::u16string_view section) override
    {
        const std::scoped_lock lock(mutex_);
        const std::u16string wanted = folded(section);
        std::vector<std::u16string> result;
        for (const auto& [key, entry] : entries_) {
            if (key.first == wanted)
                result.push_back(entry.name);
        }
        return result;
    }

private:
    /// Section and name in lower case.
    using key_t = std::pair<std::u16string, std::u16string>;

    struct entry_t {
        std::u16string name;
        QString stored_key;
        setting_t value;
    };

    bool store(std::u16string_view section, std::u16string_view name, const setting_t& value,
               bool may_spend_reserve)
    {
        const std::scoped_lock lock(mutex_);
        const key_t key{folded(section), folded(name)};
        entry_t entry{std::u16string(name), stored_key(key.first, name), value};
        const auto old = entries_.find(key);
        const bool stored = persist(
            [&](QSettings& settings) {
                if (old != entries_.end())
                    settings.remove(old->second.stored_key);
                settings.setValue(entry.stored_key, encode_value(value));
            },
            may_spend_reserve);
        if (stored)
            entries_[key] = std::move(entry);
        return stored;
    }

    void load(const QSettings& settings)
    {
        for (const QString& key : settings.allKeys()) {
            const qsizetype slash = key.lastIndexOf('/');
            const std::u16string section = slash < 0 ? u"" : decode_name(key.left(slash));
            const std::u16string name = decode_name(key.mid(slash + 1));
            entries_[{folded(section), folded(name)}] = {
                name, key, decode_value(settings.value(key).toString())};
        }
    }

    /// What the store does to the disk of its own accord, once: the damaged file goes aside, and
    /// the reserve is made.
    void settle()
    {
        if (!open_ || std::exchange(settled_, true))
            return;
        if (damaged_found_)
            damaged_ = keep_damaged(file_);
        make_reserve();
    }

    bool persist(const std::function<void(QSettings&)>& change, bool may_spend_reserve)
    {
        if (!open_)
            return true;
        settle();
        if (write_through(change)) {
            make_reserve_again();
            return true;
        }
        // On a full disk the room of the reserve lets the mark of a run that ended well be
        // written, so that the next start does not report a crash. Nothing else may spend it,
        // or that mark would find it gone.
        return may_spend_reserve && is_file(reserve_) && remove_file(reserve_) &&
               write_through(change);
    }

    bool write_through(const std::function<void(QSettings&)>& change) const
    {
        const std::unique_ptr<QSettings> settings = open_();
        change(*settings);
        settings->sync();
        // A format error only says that the file had a bad line, which is now gone.
        return settings->status() != QSettings::AccessError;
    }

    /// Room for the settings file to be written again when the disk is full, held by a file of
    /// zeros beside it. One that cannot be made is done without.
    void make_reserve() const
    {
        if (reserve_.empty() || is_file(reserve_) || !is_folder(reserve_.parent_path()))
            return;
        const std::vector<std::uint8_t> zeros(reserve_size, 0);
        if (!replace_file(reserve_, zeros))
            remove_file(reserve_);
    }

    /// A reserve that was spent comes back once the disk has room to spare for it again.
    void make_reserve_again() const
    {
        constexpr std::uintmax_t room_to_spare = 4 * reserve_size;
        if (reserve_.empty() || is_file(reserve_))
            return;
        std::error_code error;
        const std::filesystem::space_info space =
            std::filesystem::space(reserve_.parent_path(), error);
        if (!error && space.available >= room_to_spare)
            make_reserve();
    }

    /// Whether a writer that still runs holds the lock that the settings file's writers take.
    bool writer_holds_lock() const
    {
        const auto lock = read_file(path_t(file_.native() + ".lock"), 64);
        if (!lock)
            return false;
        // Its first line is the number of the process that holds it; a lock killed before that
        // was written is empty.
        int writer = 0;
        const std::string text(lock->begin(), lock->end());
        std::from_chars(text.data(), text.data() + text.size(), writer);
        return writer > 0 && writer != this_process().id && still_runs({writer, 0});
    }

    /// The lock of the settings file's writers, the mark of a removal of a stale lock, and the
    /// unfinished copy of the file: its name and six letters or digits. A name of that form is
    /// taken for a writer's only beside the lock that the writer left, since a player's own
    /// "settings.ini.backup" has it too.
    bool is_leftover(std::string_view name, bool lock_left) const
    {
        const std::string own = file_.filename().string();
        if (!name.starts_with(own) || name.size() <= own.size() || name[own.size()] != '.')
            return false;
        const std::string_view rest = name.substr(own.size() + 1);
        constexpr std::size_t temporary_letters = 6;
        const bool temporary =
            rest.size() == temporary_letters && std::ranges::all_of(rest, [](char letter) {
                return std::isalnum(static_cast<unsigned char>(letter)) != 0;
            });
        return (temporary && lock_left) || rest == "lock" || rest == "lock.rmlock";
    }

    /// Moves the file beside itself under a name that says what it is, one not taken yet.
    static path_t keep_damaged(const path_t& file)
    {
        for (int number = 1; number <= 100; ++number) {
            path_t kept = file;
            kept += number == 1 ? std::string(".damaged") : ".damaged" + std::to_string(number);
            if (!entry_exists(kept))
                return move_file(file, kept) ? kept : path_t();
        }
        return {};
    }

    static constexpr std::size_t reserve_size = 256 * 1024;

    settings_opener_t open_;
    path_t file_;
    path_t damaged_;
    path_t reserve_;
    bool damaged_found_ = false;
    bool settled_ = false;
    mutable std::mutex mutex_;
    std::map<key_t, entry_t> entries_;
};

std::shared_ptr<settings_store_t>& installed_store()
{
    static auto store = make_memory_settings();
    return store;
}

/// A name by which Qt finds `file`. Qt spells names in UTF-8 and loses other bytes, so a folder
/// whose name is not UTF-8 is reached through a handle of it that this name holds open.
class qt_file_name_t {
public:
    explicit qt_file_name_t(const path_t& file)
    {
        const QByteArray bytes = QByteArray::fromStdString(file.native());
        name_ = QFile::decodeName(bytes);
        if (QFile::encodeName(name_) == bytes)
            return;
        const path_t folder = file.has_parent_path() ? file.parent_path() : path_t(".");
        create_folders(folder);
        folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        name_ = QStringLiteral("/proc/self/fd/%1/").arg(folder_) +
                QFile::decodeName(QByteArray::fromStdString(file.filename().native()));
    }
    qt_file_name_t(const qt_file_name_t&) = delete;
    qt_file_name_t& operator=(const qt_file_name_t&) = delete;
    ~qt_file_name_t()
    {
        if (folder_ >= 0)
            ::close(folder_);
    }

    const QString& name() const { return name_; }

private:
    QString name_;
    int folder_ = -1;
};

std::shared_ptr<settings_store_t> open_ini_file(const path_t& file)
{
    auto name = std::make_shared<const qt_file_name_t>(file);
    return std::make_shared<cached_settings_t>(
        [name] { return std::make_unique<QSettings>(name->name(), QSettings::IniFormat); });
}

} // namespace

std::shared_ptr<settings_store_t> open_user_settings(std::u16string_view company,
                                                     std::u16string_view application)
{
    // Where Qt keeps an application's settings, with the folder's own bytes.
    return open_ini_file(user_settings_folder() / to_utf8(company) /
                         (to_utf8(application) + ".conf"));
}

std::shared_ptr<settings_store_t> open_settings_file(const path_t& file)
{
    return open_ini_file(file);
}

std::shared_ptr<settings_store_t> make_memory_settings()
{
    return std::make_shared<cached_settings_t>(nullptr);
}

settings_store_t& settings_store()
{
    return *installed_store();
}

void install_settings_store(std::shared_ptr<settings_store_t> store)
{
    installed_store() = store ? std::move(store) : make_memory_settings();
}

} // namespace platform
