// model/Model.h
#pragma once

#include "model/AbstractModel.h"
#include "model/CSMSingletonFactoryRegistry.h"

// The process-wide registry of the game's long-lived models, by slot. The application registers
// a factory per slot at start-up; a model is made on its first request and lives until destroy().
class Model : public CSMSingletonFactoryRegistry<AbstractModel> {
public:
    // The slots of the game's models.
    enum Slot {
        SLOT_GAMEBOARD = 0,
        SLOT_SHOP = 1,
        SLOT_INVENTORY = 2,
        SLOT_MATCH = 3,
        SLOT_FEED = 4,
        SLOT_WORD_LIST = 5,
        SLOT_DAILY_GUESS = 6,
        SLOT_QUEUED_GUESS = 7,
        SLOT_TILE_RACK = 8,
        SLOT_DAILY_DRAW = 9,
        SLOT_DEBUG = 10,
        SLOT_DRAWING_HISTORY = 11,
        SLOT_GUESS_CHALLENGE = 12,
    };

    ~Model() override { destroyInstances(); }

    static Model* sharedModel();
    static void destroy();

    Model* getRegistry() { return this; }

    using CSMSingletonFactoryRegistry<AbstractModel>::get;
    // The slot's model as class M; null when the slot is empty or holds another class.
    template <class M>
    M* get(int slot)
    {
        return dynamic_cast<M*>(get(slot));
    }
};
