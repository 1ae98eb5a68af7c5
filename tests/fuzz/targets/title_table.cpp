#include "corex/log.h"
#include "fuzz/fuzz.h"
#include "platform/host/headless_host.h"
#include "system/title_screen.h"

#include <cstring>

namespace {

/// The bytes hold a count of item rows, the rows, and key frames after them. The items are laid
/// out, navigated and posed as the title would.
void add_and_lay_out(byte_view_t bytes)
{
    const log_silence_t quiet;
    static platform::HeadlessHost host; // The keys move the pointer through it.
    byte_reader_t reader(bytes);
    const std::size_t count = reader.u8();
    const std::vector<TitleItemRow> rows = reader.read_array<TitleItemRow>(
        std::min<std::size_t>(count, reader.remaining() / sizeof(TitleItemRow)));
    const std::vector<TitleKeyFrame> frames =
        reader.read_array<TitleKeyFrame>(reader.remaining() / sizeof(TitleKeyFrame));
    TitleInit();
    TitleAddItemRows(rows, frames);
    TitleBuildCursor();
    for (const int key : {0x25, 0x26, 0x27, 0x28, 0x21})
        TitleCursorKey(key);
    TitleScreen.reset();
    while (host.take_message(false)) {
    }
}

TitleItemRow button_row(int id, int columns, int rows, int order)
{
    TitleItemRow row{};
    row.id = id;
    for (auto& picture : row.pictures)
        std::strcpy(picture, "*");
    std::strcpy(row.script, "*");
    std::strcpy(row.label, "choose");
    row.columns = columns;
    row.rows = rows;
    row.visit_limit = columns * rows;
    row.fill_order = order;
    row.cell_width = 120;
    row.cell_height = 40;
    row.step_x = 130;
    row.step_y = 50;
    row.x = 100;
    row.y = 200;
    row.left_result = 1;
    row.right_result = -1;
    row.flag_condition = -1;
    return row;
}

std::vector<bytes_t> seeds()
{
    byte_writer_t writer;
    writer.u8(2);
    writer.write(button_row(10, 3, 2, 1));
    writer.write(button_row(11, 2, 2, 3));
    writer.write(TitleKeyFrame{10, 1, 0.1f, 0.5f, 0, 1, 2, 1, {90, 0, 0, 0}});
    writer.write(TitleKeyFrame{11, 3, 0, 1, 0, 4, 23, 0, {1, 1, 1, 0}});
    // A grid of no rows but endless columns once kept the layout busy for good.
    byte_writer_t empty_grid;
    empty_grid.u8(1);
    empty_grid.write(button_row(12, 0x7FFFFFFF, 0, 2));
    return {writer.take(), empty_grid.take()};
}

} // namespace

fuzz::target_t fuzz::title_table()
{
    return {.run = add_and_lay_out, .seeds = seeds};
}
