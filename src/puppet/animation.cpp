#include "puppet/definitions.h"
#include "puppet/events.h"
#include "puppet/pieces.h"
#include "puppet/puppet.h"

#include "corex/merge_sort.h"

#include <cfloat>
#include <cmath>

namespace pellmar::puppet {
namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
/// What a part lasts that neither waits nor plays.
constexpr double idle_part = 0.5;
/// How long a follow-up stands after the play that asked for it begins.
constexpr double follow_up_stand = 0.1;

constexpr std::int32_t stand_priority = -2147483647;
constexpr std::int32_t basic_priority = -2147483647 - 1;

double after(double time)
{
    return std::nextafter(time, infinity);
}

/// Inserts at `time`, or just after the last entry when that is not earlier.
void insert(timeline_t& timeline, double time, const anime_part_t* part)
{
    if (!timeline.empty() && !(time > timeline.rbegin()->first))
        time = after(timeline.rbegin()->first);
    timeline.emplace(time, part);
}

bool equivalent(const passive_t& a, const passive_t& b)
{
    return a.restart == b.restart && a.face == b.face && a.priority == b.priority &&
           a.idle == b.idle && a.name == b.name && !a.callback.has_value() &&
           !b.callback.has_value();
}

} // namespace

implement_t::player_t::player_t(const anime_inf_t& anime, bool one_shot, bool random_phase,
                                bool restart, std::weak_ptr<passive_t> passive, double minimum)
    : parts(anime.timeline), events(anime.events), random_phase(random_phase),
      one_shot(one_shot), restart(restart), passive(std::move(passive))
{
    const double total = std::isnan(anime.timing.total) ? 0 : anime.timing.total;
    end = std::max(total, std::isnan(minimum) ? 0 : minimum);
    time = parts.empty() ? 0 : after(std::max(0.0, parts.begin()->first));
}

// Timelines

void implement_t::compile(anime_inf_t& anime)
{
    const anime_sequence_t& sequence = *anime.sequence;
    anime.parts = sequence.parts ? sequence.parts : std::make_shared<const anime_parts_t>();
    const auto motion_length = [&](const anime_part_t& part) {
        const int count = part.flags & part_flag::counted ? part.count : 1;
        const double length = body_->directed_motion_length(part.motion);
        if (!(part.flags & part_flag::positioned))
            return count * length;
        const motion_start_t left = normalize_start(length, part.start, count);
        return left.count > 0 ? (left.count - 1) * length + (length - left.start) : 0.0;
    };
    double t = 0;
    const anime_parts_t& parts = *anime.parts;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const anime_part_t& part = parts[i];
        insert(anime.timeline, t, &part);
        if (i + 1 < parts.size()) {
            if (part.flags & part_flag::wait)
                t += part.wait;
            else if (part.flags & part_flag::play)
                t += motion_length(part);
            else
                t += (part.flags & 0xFFFF0000u) == 0 ? idle_part : 0;
            continue;
        }
        double e = t;
        if (!(part.flags & (part_flag::wait | part_flag::counted)))
            e = infinity;
        else if (part.flags & part_flag::wait)
            e = t + part.wait;
        else if ((part.flags & part_flag::counted) && (part.flags & part_flag::play))
            e = t + motion_length(part);
        insert(anime.timeline, e, nullptr);
    }
    anime.timing.lead = sequence.lead;
    anime.timing.hit = sequence.hit;
    anime.timing.end =
        std::isnan(sequence.end) ? sequence.hit : std::max(sequence.end, after(sequence.hit));
    anime.timing.has_hit = sequence.has_hit;
    anime.timing.total = anime.timeline.empty() ? 0 : anime.timeline.rbegin()->first;
    anime.sequence.reset();
}

const anime_inf_t& implement_t::find_anime(const string_t& name, bool passive)
{
    const auto present = [](const anime_map_t& map, const string_t& key) -> anime_inf_t* {
        const auto found = map.find(key);
        if (found == map.end() || !found->second)
            return nullptr;
        anime_inf_t& anime = *found->second;
        const bool empty = anime.pending() && (!anime.sequence->parts || anime.sequence->parts->empty());
        return empty ? nullptr : &anime;
    };
    anime_inf_t* anime = present(definition_->animations, name);
    if (!anime) {
        definition_t& fallback = shared_->find(kind, wstring_t());
        if (anime_inf_t* common = present(fallback.animations, name); common && common->pending()) {
            auto& own = definition_->animations[name];
            if (!own)
                own = std::make_shared<anime_inf_t>();
            own->sequence = std::make_unique<anime_sequence_t>(*common->sequence);
            own->events = common->events;
            own->height = common->height;
            own->timeline.clear();
            anime = own.get();
        } else if (common) {
            anime = common;
        }
    }
    if (!anime) {
        anime_map_t& cache = passive ? definition_->implicit_passives : definition_->implicit_plays;
        auto& made = cache[name];
        if (!made) {
            made = std::make_shared<anime_inf_t>();
            made->sequence = std::make_unique<anime_sequence_t>();
            anime_part_t part;
            part.flags = passive ? part_flag::play : part_flag::play | part_flag::counted;
            part.count = 1;
            part.motion = name;
            made->sequence->parts = std::make_shared<const anime_parts_t>(anime_parts_t{part});
        }
        anime = made.get();
    }
    if (anime->pending())
        compile(*anime);
    return *anime;
}

anime_timing_t puppet_t::anime_timing(const string_t& name) const
{
    return impl->find_anime(name, false).timing;
}

// The player

implement_t::play_scope_t* implement_t::play_scope()
{
    if (!player_)
        return nullptr;
    if (!player_->scope)
        player_->scope = std::make_unique<play_scope_t>();
    return player_->scope.get();
}

bool implement_t::update_player(double seconds)
{
    const std::shared_ptr<player_t> player = player_;
    player->time += seconds;
    bool played = false;
    while (!player->events.empty() && player->events.begin()->first <= player->time) {
        const std::shared_ptr<const event_t> event = player->events.begin()->second;
        player->events.erase(player->events.begin());
        event->fire(owner, *this);
        if (player_ != player)
            return played;
    }
    while (!player->parts.empty() && player->parts.begin()->first <= player->time) {
        const anime_part_t* part = player->parts.begin()->second;
        player->parts.erase(player->parts.begin());
        const bool random_phase = player->random_phase;
        player->random_phase = false;
        player->settled = player->parts.empty() ||
                          (player->parts.size() == 1 && !player->parts.begin()->second &&
                           std::isinf(player->parts.begin()->first));
        if (part && play_part(*part, random_phase))
            played = true;
        if (player_ != player)
            return played;
    }
    if (player->parts.empty() && player->time >= player->end)
        end_anime();
    return played;
}

bool implement_t::play_part(const anime_part_t& part, bool random_phase)
{
    if (!(part.flags & part_flag::play)) {
        body_->stop_motion();
        return true;
    }
    if (part.flags & part_flag::counted) {
        const double start = part.flags & part_flag::positioned ? part.start : 0;
        return body_->play_motion(part.motion, part.blend, start, part.count);
    }
    if (part.flags & part_flag::positioned)
        return body_->loop_motion_at(part.motion, part.blend, part.start);
    return body_->loop_motion(part.motion, part.blend, random_phase);
}

void implement_t::end_anime()
{
    if (player_->one_shot) {
        select_passive(false);
    } else if (player_->restart) {
        // An animation of no length would otherwise start again within its own start, for ever.
        if (restarting_)
            return;
        restarting_ = true;
        select_passive(true);
    } else {
        stop_anime();
    }
}

void implement_t::stop_anime()
{
    player_.reset();
    body_->stop_motion();
}

bool implement_t::start_anime(const anime_inf_t& anime, face_ex face)
{
    if (face_)
        face_->set_face(face);
    if (!(anime.height == height_override) &&
        !(std::isnan(anime.height) && std::isnan(height_override))) {
        height_override = anime.height;
        update_height();
    }
    if (player_->one_shot) {
        passive_timer_.reset();
        if (!anime.follow_up.empty()) {
            passive_t wish;
            wish.name = anime.follow_up;
            wish.face = anime.follow_up_face;
            if (auto request = add_passive(wish))
                passive_timer_ = passive_timer_t{std::move(request), follow_up_stand};
        }
    }
    return update_player(0);
}

bool implement_t::play(const string_t& name, face_ex face, double minimum)
{
    const anime_inf_t& anime = find_anime(name, false);
    player_ = std::make_shared<player_t>(anime, true, false, false, std::weak_ptr<passive_t>(),
                                         minimum);
    player_->name = name;
    const std::shared_ptr<player_t> player = player_;
    if (!start_anime(anime, face)) {
        select_passive(false);
        return false;
    }
    if (player_ == player && player_->one_shot)
        current_passive_.reset();
    return true;
}

bool implement_t::is_playing() const
{
    return player_ && player_->one_shot;
}

bool implement_t::is_held() const
{
    return is_playing() && player_->settled;
}

void implement_t::continue_held()
{
    if (is_held())
        select_passive(false);
}

// Passive animations

void implement_t::take_motion(const implement_t& other)
{
    const std::shared_ptr<player_t> theirs = other.player_;
    if (!theirs || &other == this)
        return;
    const auto passed = [&](const auto& entry) { return entry.first <= theirs->time; };
    if (theirs->one_shot) {
        const anime_inf_t& anime = find_anime(theirs->name, false);
        player_ = std::make_shared<player_t>(anime, true, false, false, std::weak_ptr<passive_t>(),
                                             theirs->end);
        player_->name = theirs->name;
        std::erase_if(player_->events, passed);
        const std::shared_ptr<player_t> started = player_;
        if (!start_anime(anime, {})) {
            select_passive(false);
            return;
        }
        if (player_ == started)
            current_passive_.reset();
    } else if (!player_ || player_->one_shot || player_->name != theirs->name) {
        // Which passive animation plays is for this puppet's own requests to decide.
        return;
    }
    const std::shared_ptr<player_t> mine = player_;
    const double behind = theirs->time - mine->time;
    if (!mine || !(behind > 0))
        return;
    mine->random_phase = false;
    std::erase_if(mine->events, passed);
    update_player(behind);
    if (player_ == mine)
        update_parts(behind);
}

void implement_t::add_default_passives()
{
    passive_t wish;
    wish.idle = true;
    wish.name = "BASIC";
    wish.priority = basic_priority;
    basic_passive_ = add_passive(wish);
    wish.name = "STAND";
    wish.priority = stand_priority;
    stand_passive_ = add_passive(wish);
}

std::shared_ptr<passive_t> implement_t::add_passive(const passive_t& wish, bool always_new)
{
    if (wish.name.empty())
        return std::make_shared<passive_t>();
    if (!always_new) {
        for (const auto& entry : passives_) {
            const auto live = entry.lock();
            if (live && live->idle == wish.idle && live->priority == wish.priority &&
                live->name == wish.name)
                return live;
        }
    }
    auto request = std::make_shared<passive_t>(wish);
    request->restart = wish.idle;
    passives_.push_front(request);
    passives_dirty_ = true;
    if (!is_playing())
        select_passive(false);
    return request;
}

std::shared_ptr<passive_t> implement_t::current_passive() const
{
    if (player_)
        return player_->passive.lock();
    return current_passive_.lock();
}

std::vector<std::shared_ptr<passive_t>> implement_t::passive_requests() const
{
    std::vector<std::shared_ptr<passive_t>> live;
    for (const auto& entry : passives_)
        if (auto request = entry.lock())
            live.push_back(std::move(request));
    return live;
}

void implement_t::select_passive(bool force)
{
    if (player_)
        player_->one_shot = false;
    if (passives_dirty_) {
        passives_dirty_ = false;
        std::erase_if(passives_, [](const auto& entry) { return entry.expired(); });
        std::vector<std::weak_ptr<passive_t>> sorted(passives_.begin(), passives_.end());
        merge_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return a.lock()->priority > b.lock()->priority;
        });
        passives_.assign(sorted.begin(), sorted.end());
    }
    const std::shared_ptr<passive_t> current = current_passive_.lock();
    for (auto entry = passives_.begin(); entry != passives_.end();) {
        const std::shared_ptr<passive_t> request = entry->lock();
        if (!request) {
            entry = passives_.erase(entry);
            continue;
        }
        if (!force && current && (request == current || equivalent(*request, *current)))
            return;
        const anime_inf_t& anime = find_anime(request->name, true);
        player_ = std::make_shared<player_t>(anime, false, request->idle, request->idle, request, 0);
        player_->name = request->name;
        if (start_anime(anime, request->face)) {
            current_passive_ = request;
            return;
        }
        // The request may have been withdrawn meanwhile; look it up again.
        entry = std::ranges::find_if(passives_, [&](const auto& e) { return e.lock() == request; });
        if (entry != passives_.end())
            entry = passives_.erase(entry);
    }
    player_.reset();
    body_->stop_motion();
    current_passive_.reset();
}

} // namespace pellmar::puppet
