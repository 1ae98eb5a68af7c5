#include "device/graphics/render_node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

namespace {

using namespace pellmar::render;

class RenderNodes : public testing::Test {
protected:
    struct letter_t : node_t {
        letter_t(std::string& out, char letter, float priority)
            : node_t(priority), out(out), letter(letter)
        {
        }

        void render_pass(const pass_t&) override
        {
            if (const auto action = std::exchange(once, nullptr))
                action();
            out += letter;
        }

        std::string& out;
        char letter;
        std::function<void()> once;
    };

    std::shared_ptr<letter_t> add(char letter, float priority = 1.0f)
    {
        auto node = std::make_shared<letter_t>(drawn, letter, priority);
        container.push(node);
        return node;
    }

    std::string run()
    {
        container.render_pass({});
        return std::exchange(drawn, {});
    }

    container_t container;
    std::string drawn;
};

TEST_F(RenderNodes, RunByFallingPriorityAndThenInOrderOfArrival)
{
    const auto a = add('a');
    auto b = add('b', 2.0f);
    const auto c = add('c');
    const auto d = add('d', -1.0f);
    EXPECT_EQ(run(), "bacd");

    d->set_render_priority(1.5f);
    EXPECT_EQ(run(), "bdac");

    b.reset();
    EXPECT_EQ(run(), "dac");
    EXPECT_EQ(container.size(), 3u);
}

TEST_F(RenderNodes, MayChangeAndRunTheContainerWhileItRuns)
{
    auto a = add('a');
    const auto b = add('b');
    const auto c = add('c');
    std::shared_ptr<letter_t> late;
    a->once = [&] {
        a.reset();
        container.remove(b.get());
        late = add('z', 9.0f);
        container.render_pass({});
        drawn += '|';
    };
    EXPECT_EQ(run(), "acz|acz");
    EXPECT_EQ(run(), "zc");
    EXPECT_EQ(container.size(), 2u);
}

} // namespace
