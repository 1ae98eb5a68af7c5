#include "support/camp/camp_texts.h"

#include "corex/format.h"
#include "corex/formats/binary_writer.h"
#include "data/info/tables.h"

namespace support {

texts_world_t::texts_world_t(const text_entries_t& texts)
{
    set_texts(texts);
}

void texts_world_t::set_texts(const text_entries_t& texts)
{
    binary_writer_t writer;
    writer.begin_object();
    for (const auto& [table, entries] : texts) {
        writer.write_key(std::to_string(static_cast<int>(table)));
        writer.begin_object();
        for (const auto& [id, variants] : entries)
            writer.put_array(std::to_string(id), variants);
        writer.end();
    }
    files.add(u"data\\btText.dat", writer.finish());
    pellmar::reset_text_tables();
}

std::map<std::int32_t, std::vector<std::string>> tagged_menu_texts(
    std::initializer_list<std::int32_t> ids)
{
    std::map<std::int32_t, std::vector<std::string>> texts;
    for (const std::int32_t id : ids)
        texts[id] = {format_text("<%x>", id)};
    return texts;
}

} // namespace support
