#include "corex/formats/binary_writer.h"
#include "corex/formats/tagged_value.h"
#include "fuzz/fuzz.h"
#include "puppet/definitions.h"

namespace {

/// A definition of every field and event type.
bytes_t every_field()
{
    binary_writer_t writer;
    writer.begin_object();
    writer.write_key("m");
    writer.begin_object();
    writer.write_key("figure");
    writer.begin_object();
    {
        const auto locators = writer.array(".l");
        writer.put("head");
        writer.put("hand");
    }
    writer.put(".s", 1);
    writer.put(".a", 0);
    {
        const auto locus = writer.array(".r");
        writer.put(0);
        writer.put(1);
        writer.put("trail");
        writer.put(2);
    }
    {
        const auto faces = writer.array(".f");
        writer.put("face.png");
        writer.put("smile");
        writer.begin_array();
        writer.put("a");
        writer.begin_array();
        writer.begin_array();
        writer.put(0.1);
        writer.put(0);
        writer.end();
        writer.end();
        writer.end();
    }
    writer.write_key("ATTACK");
    writer.begin_object();
    {
        const auto parts = writer.array("_A");
        writer.begin_array();
        writer.put(0x1F);
        writer.put(0.5);
        writer.put(2);
        writer.put(0.1);
        writer.put(0.2);
        writer.put("SWING");
        writer.end();
    }
    {
        const auto events = writer.array("_E");
        for (int type = 0; type < 8; ++type) {
            writer.begin_array();
            writer.put(type);
            writer.put(0.1 * type);
            writer.put(0);
            writer.put(1.5);
            writer.end();
        }
    }
    writer.put("_L", 0.5);
    writer.put("_H", 1.0);
    writer.put("_P", 2.0);
    return writer.finish();
}

} // namespace

fuzz::target_t fuzz::puppet_definition()
{
    const auto run = [](byte_view_t bytes) {
        pellmar::puppet::shared_t set;
        pellmar::puppet::decode_definitions(tagged_value_t::parse(bytes), set);
        set.size();
    };
    return {run, [] { return std::vector<bytes_t>{every_field()}; }};
}
