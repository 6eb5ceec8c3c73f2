#include "model/Model.h"

namespace {
Model* sharedInstance = nullptr;
}

Model* Model::sharedModel()
{
    if (!sharedInstance) {
        sharedInstance = new Model();
    }
    return sharedInstance;
}

void Model::destroy()
{
    // The pointer stays valid while the models are deleted, so their destructors reach this
    // registry and not a new one.
    delete sharedInstance;
    sharedInstance = nullptr;
}
