/*
 * Checks how the shared registry creates, hands out and deletes models by slot number. A factory
 * is registered per slot, the first get runs it, and the result is remembered until Model::destroy
 * deletes the models in ascending slot order. Small model classes report their own deletion
 * through a global list or look into the registry while it is being torn down. Since the registry
 * is shared by the whole process, the fixture destroys it after each test. The last test uses a
 * local registry of the underlying template to check its hook.
 */
#include "model/Model.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Global, because the models write to it from their destructors, which may run after the test body
// has ended.
std::vector<int> destroyed;

// A model that notes its slot when deleted.
class SlotModel : public AbstractModel {
public:
    explicit SlotModel(int slot) : slot(slot) {}
    ~SlotModel() override { destroyed.push_back(slot); }
    int slot;
};

// Unrelated to SlotModel, so a typed get for one class must refuse an instance of the other.
class OtherModel : public AbstractModel {};

// A model that looks up other slots while it is being deleted.
class PeekingModel : public AbstractModel {
public:
    ~PeekingModel() override
    {
        // The test puts this model in slot 0, a finished model in slot 5, and in slot 9 a factory
        // that was never run.
        sawOwnSlot = Model::sharedModel()->get(0) != nullptr;
        sawLaterSlot = Model::sharedModel()->get<SlotModel>(5) != nullptr;
        sawUnmadeSlot = Model::sharedModel()->get(9) != nullptr;
    }
    // Static, because the instance is already gone when the test reads the results.
    static bool sawOwnSlot, sawLaterSlot, sawUnmadeSlot;
};
bool PeekingModel::sawOwnSlot, PeekingModel::sawLaterSlot, PeekingModel::sawUnmadeSlot;

class ModelRegistryTest : public ::testing::Test {
protected:
    // Cleared here and not after the test, since the destroy in TearDown adds to the list once
    // more.
    void SetUp() override { destroyed.clear(); }
    void TearDown() override { Model::destroy(); }

    // Gives a factory that counts its runs in made. It captures the fixture, so the registry must
    // not outlive it; TearDown sees to that.
    Model::Factory counted(int slot)
    {
        return [this, slot] {
            ++made;
            return std::make_unique<SlotModel>(slot);
        };
    }

    int made = 0;
};

TEST_F(ModelRegistryTest, MakesAModelOnceOnItsFirstRequest)
{
    Model* registry = Model::sharedModel();
    registry->addFactory(Model::SLOT_MATCH, counted(3));
    EXPECT_EQ(made, 0);
    AbstractModel* first = registry->get(Model::SLOT_MATCH);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(registry->get(Model::SLOT_MATCH), first);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(Model::sharedModel(), registry);
    EXPECT_EQ(registry->getRegistry(), registry);
}

TEST_F(ModelRegistryTest, RemembersASlotWithoutFactoryAsEmpty)
{
    Model* registry = Model::sharedModel();
    EXPECT_EQ(registry->get(Model::SLOT_DEBUG), nullptr);
    // The first get has already stored null for this slot, so the factory comes too late and never
    // runs. Factories must be registered before the first request.
    registry->addFactory(Model::SLOT_DEBUG, counted(10));
    EXPECT_EQ(registry->get(Model::SLOT_DEBUG), nullptr);
    EXPECT_EQ(made, 0);
}

TEST_F(ModelRegistryTest, ALaterFactoryReplacesAnEarlierOne)
{
    Model* registry = Model::sharedModel();
    registry->addFactory(4, [] { return std::make_unique<OtherModel>(); });
    registry->addFactory(4, counted(4));
    // The typed get tells the factories apart: had the first one stayed, the slot would hold an
    // OtherModel and this would be null.
    EXPECT_NE(registry->get<SlotModel>(4), nullptr);
}

TEST_F(ModelRegistryTest, TypedGetIsNullForAnotherClassOrAnEmptySlot)
{
    Model* registry = Model::sharedModel();
    registry->addFactory(Model::SLOT_FEED, [] { return std::make_unique<OtherModel>(); });
    EXPECT_EQ(registry->get<SlotModel>(Model::SLOT_FEED), nullptr);
    EXPECT_NE(registry->get<OtherModel>(Model::SLOT_FEED), nullptr);
    EXPECT_EQ(registry->get<OtherModel>(Model::SLOT_SHOP), nullptr);
}

TEST_F(ModelRegistryTest, AddKeepsAnInstanceAlreadyThere)
{
    Model* registry = Model::sharedModel();
    registry->addFactory(7, counted(7));
    AbstractModel* made7 = registry->get(7);
    // The label 70 tells this instance from the one already in slot 7. The registry takes
    // ownership even when it refuses, and deletes the newcomer at once.
    registry->add(7, std::make_unique<SlotModel>(70));
    EXPECT_EQ(registry->get(7), made7);
    EXPECT_EQ(destroyed, std::vector<int>{70}) << "the refused instance is not leaked";

    registry->add(8, std::make_unique<SlotModel>(8));
    EXPECT_EQ(registry->get<SlotModel>(8)->slot, 8);
}

TEST_F(ModelRegistryTest, DeletesTheModelsInAscendingSlotOrder)
{
    Model* registry = Model::sharedModel();
    // Registration and request use two different orders, neither of them ascending, so the sorted
    // result cannot come from either.
    for (int slot : {12, 3, 0, 5, 11}) {
        registry->addFactory(slot, counted(slot));
    }
    for (int slot : {11, 5, 12, 0, 3}) {
        registry->get(slot);
    }
    Model::destroy();
    EXPECT_EQ(destroyed, (std::vector<int>{0, 3, 5, 11, 12}));
}

TEST_F(ModelRegistryTest, ADestructorMayLookUpModelsWhileTheRegistryGoes)
{
    Model* registry = Model::sharedModel();
    registry->addFactory(0, [] { return std::make_unique<PeekingModel>(); });
    registry->addFactory(5, counted(5));
    registry->addFactory(9, counted(9));
    registry->get(0);
    registry->get(5);
    // Slot 0 goes first. At that moment its own entry already reads as null, while slot 5 is still
    // alive and can be found.
    Model::destroy();
    EXPECT_FALSE(PeekingModel::sawOwnSlot);
    EXPECT_TRUE(PeekingModel::sawLaterSlot);
    EXPECT_FALSE(PeekingModel::sawUnmadeSlot) << "nothing new is made during destruction";
    // The one counted model is slot 5, as the factory of slot 0 does not count.
    EXPECT_EQ(made, 1);
    EXPECT_EQ(destroyed, std::vector<int>{5});
}

TEST(CSMSingletonFactoryRegistryTest, CallsThePostCreateHookWithEveryNewInstance)
{
    // Static, so that the hook can reach it without a capture. It keeps its contents between runs,
    // hence the clear.
    static std::vector<AbstractModel*> hooked;
    hooked.clear();
    CSMSingletonFactoryRegistry<AbstractModel> registry;
    registry.postCreateHook = [](AbstractModel* item) { hooked.push_back(item); };
    registry.addFactory(1, [] { return std::make_unique<OtherModel>(); });
    AbstractModel* one = registry.get(1);
    registry.get(1);
    registry.get(2);
    // The second get(1) adds nothing because no instance was made, while the slot without a
    // factory reports its null.
    EXPECT_EQ(hooked, (std::vector<AbstractModel*>{one, nullptr}));
}

} // namespace
