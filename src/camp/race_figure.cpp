#include "camp/race_figure.h"

#include "battle/interface/decoration/shapes.h"
#include "camp/system.h"
#include "core/nodes/advancer.h"
#include "data/info/tables.h"
#include "data/query/io.h"
#include "device/input/di_application.h"

#include <vector>

namespace pellmar::camp {
namespace {

/// Where the figure stands on the 1280 x 720 screen, and its size there.
constexpr D3DXVECTOR2 figure_position{1184.0f, 684.0f};
constexpr float figure_size = 0.4f;
/// Added to the key repeat interval before the figure appears.
constexpr double extra_delay = 0.1;

double figure_delay()
{
    const DIApplication* input = DIApplication::instance();
    return (input ? input->repeatRate.interval : RepeatTimer::Rate{}.interval) + extra_delay;
}

class holder_t : public advancer::node_t {
public:
    holder_t(system_t& system, std::int32_t race) : system_(system), race_(race) {}

    void advance(const advancer::state_t& state) override
    {
        if (!state.running)
            return;
        delay -= state.elapsed;
        if (delay > 0)
            return;
        const double scale = system_.io ? system_.io->get_speed_factor() : 1.0;
        if (const info::unitinf_t* row = info::find_unitinf(race_))
            figure = Interface::make_unit_figure(system_, row->look(), figure_position,
                                                 static_cast<float>(figure_size * scale), 1.0);
        system_.advancers.remove(this);
    }

    std::int32_t race() const { return race_; }

    double delay = figure_delay();
    std::shared_ptr<Interface::puppet_t> figure;

private:
    system_t& system_;
    std::int32_t race_;
};

/// The holders handed out, so that a live one of the same race is handed out again.
std::vector<std::weak_ptr<holder_t>>& reuse_list()
{
    static std::vector<std::weak_ptr<holder_t>> list;
    return list;
}

std::shared_ptr<holder_t> make_holder(system_t& system, std::int32_t race)
{
    auto holder = std::make_shared<holder_t>(system, race);
    system.advancers.push(holder);
    return holder;
}

} // namespace

std::shared_ptr<void> show_figure(system_t& system, std::int32_t race)
{
    return make_holder(system, race);
}

std::shared_ptr<void> shared_figure(system_t& system, std::int32_t race)
{
    if (race == 0)
        return nullptr;
    auto& list = reuse_list();
    std::erase_if(list, [](const auto& weak) { return weak.expired(); });
    for (const auto& weak : list) {
        const auto holder = weak.lock();
        if (!holder || holder->race() != race)
            continue;
        if (holder->delay > 0)
            holder->delay = figure_delay();
        return holder;
    }
    auto holder = make_holder(system, race);
    list.push_back(holder);
    return holder;
}

} // namespace pellmar::camp
