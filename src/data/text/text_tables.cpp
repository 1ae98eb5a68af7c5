#include "data/text/text_tables.h"

#include "data/numbered_document.h"

#include <atomic>
#include <mutex>

namespace pellmar {
namespace {

bt_text_table_t::variants_t read_variants(const tagged_value_t& entry)
{
    bt_text_table_t::variants_t variants;
    for (const tagged_value_t& text : entry.is_array() ? entry.elements() : std::span(&entry, 1))
        variants.emplace_back(text.is_string() ? *text.as_wide() : u"");
    return variants;
}

class text_store_t {
public:
    const bt_text_table_t& table(text_table number)
    {
        static const bt_text_table_t none;
        if (!loaded_)
            load();
        const auto found = tables_.find(number);
        return found != tables_.end() ? found->second : none;
    }

    void reset()
    {
        const std::lock_guard lock(mutex_);
        loaded_ = false;
        tables_.clear();
    }

private:
    void load()
    {
        const std::lock_guard lock(mutex_);
        if (loaded_)
            return;
        const tagged_value_t document = data::load_numbered_document(u"btText");
        for (const tagged_member_t& stored : document.members()) {
            bt_text_table_t& table = tables_[static_cast<text_table>(stored.key_as_int())];
            for (const tagged_member_t& entry : stored.value.members())
                table.set(entry.key_as_int(), read_variants(entry.value));
        }
        loaded_ = true;
    }

    std::mutex mutex_;
    std::atomic<bool> loaded_ = false;
    std::map<text_table, bt_text_table_t> tables_;
};

text_store_t& text_store()
{
    static text_store_t store;
    return store;
}

} // namespace

const bt_text_table_t::variants_t* bt_text_table_t::find(std::int32_t id) const
{
    const auto found = entries_.find(id);
    return found != entries_.end() ? &found->second : nullptr;
}

const bt_text_table_t& bt_text_find(text_table table)
{
    return text_store().table(table);
}

wstring_t bt_text_get(text_table table, std::int32_t id, std::size_t variant)
{
    const auto* variants = bt_text_find(table).find(id);
    return variants && variant < variants->size() ? (*variants)[variant] : wstring_t();
}

std::size_t bt_text_variant_count(text_table table, std::int32_t id)
{
    const auto* variants = bt_text_find(table).find(id);
    return variants ? variants->size() : 0;
}

void reset_text_tables()
{
    text_store().reset();
}

} // namespace pellmar
