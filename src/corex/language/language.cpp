#include "corex/language/language.h"

#include "corex/files/data_files.h"
#include "corex/language/language_file.h"
#include "corex/language/ui_text.h"
#include "corex/log.h"
#include "corex/registry.h"
#include "platform/file.h"
#include "platform/host/message_box.h"

#include <algorithm>

namespace {

struct localization_t {
    language_table_t table;
    ui_text_document_t ui_texts;
    platform::path_t folder;
};

localization_t& localization()
{
    static localization_t state;
    return state;
}

/// The buttons of message boxes say what the language's own "system" catalog calls them; a
/// language without those words keeps the toolkit's.
void name_message_box_buttons()
{
    constexpr std::pair<int, int> answer_texts[] = {
        {IDYES, 5},      {IDNO, 6},         {IDCANCEL, 129},   {IDOK, 130},  {IDRETRY, 131},
        {IDIGNORE, 132}, {IDTRYAGAIN, 133}, {IDCONTINUE, 134}, {IDABORT, 135}};
    std::map<int, std::u16string> texts;
    if (const ui_text_table_t* system = find_ui_text_entry("catalog", "system")) {
        for (const auto& [answer, number] : answer_texts)
            if (const char16_t* text = system->find(number))
                texts[answer] = text;
    }
    platform::set_message_box_button_texts(std::move(texts));
}

void install(localization_t next)
{
    set_ansi_code_page(next.table.current.code_page);
    set_data_language(next.table.current.name);
    localization() = std::move(next);
    name_message_box_buttons();
}

/// Reads files, and remembers whether all of them were good.
class loader_t {
public:
    bool all_good() const { return all_good_; }

    std::vector<language_t> languages(const platform::path_t& folder)
    {
        std::vector<language_t> found;
        for (const platform::folder_entry_t& file : platform::list_folder(folder)) {
            if (!is_language_file_name(file.name))
                continue;
            std::optional<language_t> language = load(folder / file.name, read_language_file);
            if (language && std::ranges::count(found, language->langid, &language_t::langid) != 0)
                report(folder / file.name, "langid: an earlier file has the same");
            else if (language)
                found.push_back(std::move(*language));
        }
        return found;
    }

    ui_text_document_t ui_texts(const platform::path_t& folder, const language_t& language)
    {
        if (language.ui_text.empty())
            return {};
        const std::u16string name = format_text(u"%s.bin", language.ui_text);
        return load(folder / platform::native_path(name), read_ui_text_file)
            .value_or(ui_text_document_t());
    }

private:
    template <class Result>
    Result load(const platform::path_t& path, Result (*read)(byte_view_t, std::string&))
    {
        std::string error = "cannot be read";
        const std::optional<bytes_t> bytes = platform::read_file(path);
        Result result = bytes ? read(*bytes, error) : std::nullopt;
        if (!result)
            report(path, error);
        return result;
    }

    void report(const platform::path_t& path, const std::string& error)
    {
        all_good_ = false;
        debug_printf(u"error: %s: %s", utf8_to_wide(path.filename().native()), utf8_to_wide(error));
    }

    bool all_good_ = true;
};

language_t chosen_language(const std::vector<language_t>& languages)
{
    const std::int32_t stored = RegReadInt(u"main", u"Language").value_or(0);
    const auto found = std::ranges::find(languages, stored, &language_t::langid);
    if (found != languages.end())
        return *found;
    return languages.empty() ? language_t() : languages.front();
}

} // namespace

bool LoadLocalization(const std::filesystem::path& folder)
{
    loader_t loader;
    localization_t next;
    next.table.languages = loader.languages(folder);
    next.table.current = chosen_language(next.table.languages);
    next.ui_texts = loader.ui_texts(folder, next.table.current);
    next.folder = folder;
    install(std::move(next));
    return loader.all_good();
}

void UnloadLocalization()
{
    install({});
}

const language_table_t& pellmar::get_language_table()
{
    return localization().table;
}

bool pellmar::is_japanese_language()
{
    constexpr std::uint16_t primary_language_mask = 0x3FF;
    constexpr std::uint16_t japanese = 0x11;
    return (current_language().langid & primary_language_mask) == japanese;
}

const ui_text_table_t* find_ui_text_entry(std::string_view section, std::string_view entry)
{
    const ui_text_document_t& document = localization().ui_texts;
    const auto entries = document.find(section);
    if (entries == document.end())
        return nullptr;
    const auto found = entries->second.find(entry);
    return found != entries->second.end() ? &found->second : nullptr;
}

std::vector<std::u16string> pellmar::ui_text_in_other_languages(std::string_view section,
                                                                std::string_view entry, int number)
{
    const localization_t& state = localization();
    std::vector<std::u16string> texts;
    const auto add = [&](const ui_text_document_t& document) {
        const auto entries = document.find(section);
        if (entries == document.end())
            return;
        const auto found = entries->second.find(entry);
        if (found == entries->second.end())
            return;
        if (const char16_t* text = found->second.find(number))
            texts.emplace_back(text);
    };
    for (const language_t& language : state.table.languages) {
        if (language.langid == state.table.current.langid)
            continue;
        loader_t loader;
        add(loader.ui_texts(state.folder, language));
    }
    return texts;
}
