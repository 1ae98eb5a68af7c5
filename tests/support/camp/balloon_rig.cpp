#include "support/camp/balloon_rig.h"

#include "camp/facility.h"
#include "camp/status_viewer.h"
#include "data/query/data_io.h"

namespace support {
namespace {

using namespace pellmar::camp;

/// A visit that shows the balloon, and the status viewer when asked to, and opens no menu.
class balloon_only_t : public facilitator_t {
public:
    explicit balloon_only_t(bool with_status) : with_status_(with_status) {}

    void balloon_viewer(std::shared_ptr<balloon_viewer_t>& out, system_t& system) override
    {
        out = make_balloon_viewer(system);
    }
    void status_viewer(std::shared_ptr<status_viewer_t>& out, system_t& system) override
    {
        if (with_status_)
            out = make_status_viewer(system);
    }
    void open(system_t&) override {}

private:
    bool with_status_;
};

} // namespace

balloon_rig_t::balloon_rig_t(const text_entries_t& texts, bool with_status) : world(texts)
{
    system_ = make_current_system(std::make_shared<camp_io_t>(),
                                  std::make_shared<balloon_only_t>(with_status));
}

balloon_rig_t::~balloon_rig_t() = default;

system_t& balloon_rig_t::system() const
{
    return static_cast<system_t&>(*system_);
}

balloon_viewer_t& balloon_rig_t::viewer() const
{
    return *system().balloon_viewer;
}

std::vector<balloon_line_t> balloon_rig_t::lines() const
{
    std::vector<balloon_line_t> lines;
    const auto* parts = viewer().newest_parts();
    if (!parts)
        return lines;
    for (const auto& part : *parts) {
        if (const auto* text = dynamic_cast<const balloon_viewer_t::text_part_t*>(part.get()))
            lines.push_back({text->y, text->x, text->align, text->text.str()});
    }
    return lines;
}

std::u16string balloon_rig_t::text_at(std::int32_t y, double x) const
{
    for (const balloon_line_t& line : lines()) {
        if (line.y == y && std::abs(line.x - x) < 1e-6)
            return line.text;
    }
    return {};
}

} // namespace support
