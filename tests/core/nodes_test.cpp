#include "core/nodes/advancer.h"
#include "core/nodes/draw.h"
#include "core/nodes/inputter.h"
#include "core/nodes/suicider.h"
#include "core/pre_shared.h"
#include "device/graphics/defaults.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace pellmar {
namespace {

const auto step = advancer::state_t::of(0.1);

auto tracer(std::string& trace, char name, std::int32_t priority = 0)
{
    return advancer::make_node(priority, [&trace, name](const auto&) { trace += name; });
}

TEST(WeakList, AnInsertionPurgesOnlyTheEnds)
{
    ptr_container::container_t<int> list;
    std::shared_ptr<int> nodes[5];
    for (auto& node : nodes)
        node = ptr_container::push_weak(list, std::make_shared<int>());
    nodes[0] = nodes[2] = nodes[4] = nullptr;

    list.push(nullptr);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(list.insertions(), 5u);

    nodes[1] = nodes[3] = nullptr;
    const auto last = ptr_container::push_weak(list, std::make_shared<int>());
    EXPECT_EQ(list.size(), 1u);
}

TEST(Advancers, RunBySignedPriorityAndThenByAge)
{
    std::string trace;
    advancer::container_t list;
    const auto nodes = {tracer(trace, 'c'), tracer(trace, 'e', 0x7FFFFFFD), tracer(trace, 'd'),
                        tracer(trace, 'b', -1), tracer(trace, 'a', priority_bits(0x80000002))};
    for (const auto& node : nodes)
        list.push(node);
    list.advance(step);
    (*nodes.begin())->set_advance_priority(1);
    list.advance(step);
    EXPECT_EQ(trace, "abcde"
                     "abdce");
}

TEST(Advancers, AWalkSurvivesNodesThatComeAndGo)
{
    std::string trace;
    advancer::container_t list;
    auto destroyed = tracer(trace, 'x', 1);
    const auto removed = tracer(trace, 'y', 2);
    const auto added = tracer(trace, 'n', -5);
    const auto last = tracer(trace, 'z', 3);
    std::shared_ptr<advancer::node_t> meddler;
    meddler = advancer::make_node(0, [&](const auto&) {
        meddler.reset();
        destroyed.reset();
        list.remove(removed.get());
        list.push(added);
        trace += 'm';
    });
    for (const auto& node : {meddler, destroyed, removed, last})
        list.push(node);

    list.advance(step);
    EXPECT_EQ(trace, "mz");
    list.advance(step);
    EXPECT_EQ(trace, "mznz");
    EXPECT_EQ(list.size(), 2u);
}

struct mortal_t : suicider::node_t, suicider::has_on_suicide {
    explicit mortal_t(std::function<void(bool)> hook) : hook(std::move(hook)) {}
    void on_suicide(bool destroying) override { hook(destroying); }

    std::function<void(bool)> hook;
};

TEST(Suiciders, ANodeHasOneOwnerAndEndsOnce)
{
    suicider::container_t first;
    suicider::container_t second;
    int ends = 0;
    auto node = std::make_shared<mortal_t>([&](bool destroying) { ends += destroying ? 10 : 1; });
    first.attach(node);
    second.attach(node);
    second.attach(node);
    EXPECT_EQ(first.size(), 0u);
    EXPECT_EQ(second.size(), 1u);

    EXPECT_TRUE(node->suicide());
    EXPECT_FALSE(node->suicide());
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(node.use_count(), 1);
}

TEST(Suiciders, HooksMayEndAndAddNodesWhileTheContainerGoes)
{
    std::string trace;
    {
        suicider::container_t owner;
        const auto note = [&](char name) {
            return [&trace, name](bool destroying) { trace += {name, destroying ? '!' : '.'}; };
        };
        auto victim = std::make_shared<mortal_t>(note('v'));
        owner.attach(victim);
        owner.attach(std::make_shared<mortal_t>([&, victim = victim.get()](bool) {
            victim->suicide();
            owner.attach(std::make_shared<mortal_t>(note('n')));
        }));
        victim.reset();
    }
    EXPECT_EQ(trace, "v.n!");
}

struct early_t : suicider::node_t, pre_shared::enable_pre_shared_from_this<early_t> {
    early_t(const std::shared_ptr<early_t>& self, suicider::container_t& owner, int& destroyed,
            bool fails)
        : destroyed(destroyed)
    {
        owner.attach(self);
        if (fails)
            throw std::runtime_error("no");
    }
    ~early_t() override { ++destroyed; }

    int& destroyed;
};

TEST(PreShared, AConstructorRegistersItsObjectAndAFailedOneLeavesNothing)
{
    suicider::container_t owner;
    int destroyed = 0;
    EXPECT_THROW(pre_shared::make<early_t>(owner, destroyed, true), std::runtime_error);
    EXPECT_TRUE(owner.empty());
    EXPECT_EQ(destroyed, 0);

    const auto weak = pre_shared::make<early_t>(owner, destroyed, false)->weak_from_this();
    ASSERT_FALSE(weak.expired());
    weak.lock()->suicide();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(destroyed, 1);
}

struct sketch_t : draw::node_t {
    sketch_t(std::string& trace, char name, std::int32_t priority = 0, float key = 1.0f)
        : node_t(priority, key), trace(trace), name(name)
    {
    }
    void draw(const draw::context_t& context) override
    {
        trace += name;
        seen = context;
    }

    std::string& trace;
    char name;
    draw::context_t seen;
};

TEST(DrawNodes, AreDrawnByPriorityAndThenFromFarToNear)
{
    std::string trace;
    draw::container_t list;
    const auto near = std::make_shared<sketch_t>(trace, 'n', 5, 0.2f);
    const auto far = std::make_shared<sketch_t>(trace, 'f', 5, 0.9f);
    const auto ground = std::make_shared<sketch_t>(trace, 'g', priority_bits(0x80000005));
    for (const auto& node : {near, far, ground})
        list.push(node);

    list.prepare({});
    list.draw({});
    near->set_draw_priority(4);
    list.prepare({});
    list.draw({}, 0);
    EXPECT_EQ(trace, "gfn"
                     "nf");
}

TEST(DrawNodes, ChildrenInheritTransformAndOpacity)
{
    std::string trace;
    draw::has_children_t panel;
    const auto group =
        ptr_container::push_weak(panel.children, std::make_shared<draw::has_children_t>());
    const auto leaf =
        ptr_container::push_weak(group->children, std::make_shared<sketch_t>(trace, 'l'));

    panel.bone = draw::make_translation(0, 0);
    panel.draw({});
    EXPECT_EQ(leaf->seen.transform, graphic::identity_matrix());

    group->bone = draw::make_translation(10, 0);
    panel.opacity = group->opacity = 0.5;
    panel.draw({});
    EXPECT_TRUE(leaf->seen.snap);
    EXPECT_EQ(leaf->seen.opacity, 0.25);

    panel.bone = std::make_shared<D3DXMATRIX>(D3DXMatrixScaling(2, 2, 1));
    panel.draw({});
    EXPECT_FALSE(leaf->seen.snap);
    EXPECT_EQ(leaf->seen.transform->_41, 20.0f);
}

struct listener_t : inputter::node_t {
    listener_t(std::int32_t order, std::function<void(const inputter::state_t&)> listen)
        : node_t(order), listen(std::move(listen))
    {
    }
    void on_input(const inputter::state_t& state) override { listen(state); }

    std::function<void(const inputter::state_t&)> listen;
};

TEST(InputNodes, TheFirstInOrderGetsTheInputAndOnlyItCanLetTheMouseGo)
{
    inputter::container_t list;
    bool late_saw_input = true;
    const auto late = std::make_shared<listener_t>(0, [&](const auto& state) {
        late_saw_input = state.pending;
        state.release_capture();
    });
    auto early = std::make_shared<listener_t>(priority_bits(0x80000004), [](const auto& state) {
        state.consume();
        state.take_capture();
    });
    list.push(late);
    list.push(early);

    inputter::state_t state;
    state.pending = true;
    list.dispatch(state);
    EXPECT_FALSE(late_saw_input);
    EXPECT_TRUE(list.is_captured());
    early.reset();
    EXPECT_FALSE(list.is_captured());
}

} // namespace
} // namespace pellmar
