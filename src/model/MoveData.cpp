/*
 * Copies one JSON move into the fields, emptying the attachments first so that a reused object
 * does not collect them.
 */
#include "model/MoveData.h"

#include "framework/CSMJsonArray.h"
#include "framework/CSMJsonObject.h"
#include "model/NumberConversion.h"

void MoveData::processJsonObject(const CSMJsonObject& object)
{
    attachmentUrls.clear();
    // Read as a number: any value other than 0 ends the turn.
    endsTurn = object.getNumber("endsTurn") != 0.0;
    moveNum = saturatingInt32(object.getNumber("moveNum"));
    creator = object.getString("creator");
    if (const std::shared_ptr<CSMJsonArray> urls = object.getArray("attachmentUrls")) {
        for (size_t i = 0; i < urls->size(); ++i) {
            attachmentUrls.push_back(urls->getString(i));
        }
    }
    // Without "data" these four fields keep their previous values.
    if (const std::shared_ptr<CSMJsonObject> data = object.getObject("data")) {
        type = data->getString("type");
        word = data->getString("word");
        wordId = saturatingInt32(data->getNumber("wordId"));
        timestamp = data->getString("timestamp");
    }
}
