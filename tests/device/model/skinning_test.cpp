#include "device/model/skinning.h"
#include "device/model/skinning_pool.h"
#include "support/device/model_files.h"

using namespace support;

namespace {

class SkinningTest : public testing::Test {
protected:
    ~SkinningTest() override { StopSkinningWorkers(); }

    static void place(D3DObject& object, float x)
    {
        object.SetTranslation({x, 0, 0});
        object.Update(0);
        object.QueueLoad(first_container(object));
    }

    static float skinned_x(const D3DObject& object)
    {
        return first_container(object).mesh().positions()[0].x;
    }

    model_files_t files;
    std::shared_ptr<D3DObject> model = files.load(skinned_triangle);
};

TEST_F(SkinningTest, OnlyABatchStartsWorkersAndItMayDoSoAgainAfterAStop)
{
    place(*model, 1);
    EXPECT_EQ(skinned_x(*model), 1);
    EXPECT_EQ(SkinningWorkerCount(), 0u);

    for (const float x : {2, 3}) {
        {
            const SkinningBatch outer;
            {
                const SkinningBatch inner;
                place(*model, x);
            }
            EXPECT_TRUE(IsSkinningPending());
        }
        EXPECT_FALSE(IsSkinningPending());
        EXPECT_GE(SkinningWorkerCount(), 2u);
        EXPECT_EQ(skinned_x(*model), x);
        StopSkinningWorkers();
    }
}

TEST_F(SkinningTest, ThePoolLeavesAProcessorFreeWithinItsLimits)
{
    const std::pair<unsigned, unsigned> cases[] = {{0, 2}, {1, 2}, {2, 2}, {4, 3}, {16, 8}};
    for (const auto& [processors, workers] : cases)
        EXPECT_EQ(SkinningPool::workers_for(processors), workers);
}

/// Also the test to run under ThreadSanitizer.
TEST_F(SkinningTest, TheLastRequestWinsWhileModelsAreMovedAndFadedInABatch)
{
    std::vector<std::shared_ptr<D3DObject>> crowd(10);
    std::ranges::generate(crowd, [&] { return model->Duplicate(); });
    for (int round = 0; round < 200; ++round) {
        const SkinningBatch batch;
        for (int request = 0; request <= 3; ++request) {
            for (const auto& object : crowd)
                place(*object, round + request);
        }
        if (round % 2)
            ApplyMeshAlpha(*crowd.back(), round);
        for (const auto& object : crowd)
            ASSERT_EQ(skinned_x(*object), round + 3);
    }
}

TEST_F(SkinningTest, AModelThatHoldsStillStillShowsAFadeAndTheNextMove)
{
    place(*model, 2);
    ApplyMeshAlpha(*model, 100);
    place(*model, 2);
    const platform::Mesh& posed = first_container(*model).mesh();
    ASSERT_TRUE(posed.has(platform::VertexPart::color));
    EXPECT_EQ(posed.colors()[0] >> 24, 100u) << "the pose stayed, but the bind pose changed";
    EXPECT_EQ(skinned_x(*model), 2);

    for (const float x : {2, 5, 2}) {
        const SkinningBatch batch;
        place(*model, x);
        place(*model, x);
    }
    EXPECT_EQ(skinned_x(*model), 2);
    EXPECT_EQ(first_container(*model).mesh().colors()[0] >> 24, 100u);
}

TEST_F(SkinningTest, AModelDroppedWhileQueuedDiesAfterwardsOnTheMainThread)
{
    std::optional<std::thread::id> died_on;
    model->destroy_callback = [&](D3DObject& dying) {
        died_on = std::this_thread::get_id();
        EXPECT_EQ(skinned_x(dying), 5);
    };
    {
        const SkinningBatch batch;
        place(*model, 5);
        model.reset();
        EXPECT_FALSE(died_on);
    }
    EXPECT_EQ(died_on, std::this_thread::get_id());
}

} // namespace
