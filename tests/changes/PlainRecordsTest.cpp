#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "core/EventRecords.h"
#include "model/Model.h"
#include "model/Parameter.h"
#include "reactions/Reaction.h"
#include "support/Session.h"

namespace {

using namespace session;
using namespace qelcos;
using EventDispatcher::InUseCount;

/// Records share blocks: whatever order they are freed in, and however many more are made meanwhile, each record
/// that is left keeps its own object and session ID, and no two records overlap.
TEST(PlainRecordsTest, RecordsThatAreLeftKeepTheirContentWhileOthersComeAndGo) {
    const kxArray handle = call("Velorin.Model", "m");
    Model& model = native<Model>(handle);
    const std::vector<const ModelComponent*> objects{&model, model.addParameterName(u"k"),
                                                     model.addReaction(u"A -> B")};

    struct Case {
        const char* name;
        std::size_t count;
        std::size_t freedEvery;  // of the first records, every this many is freed before more are made
    };
    const Case cases[] = {
        {"one record", 1, 1},
        {"a block's worth, all freed", 256, 1},
        {"just over a block, every other freed", 257, 2},
        {"several blocks, every third freed", 1000, 3},
        {"several blocks, none freed", 1000, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        std::vector<std::unique_ptr<InUseCount>> records;
        const auto make = [&] {
            for (std::size_t i = 0; i < test.count; ++i)
                records.push_back(std::make_unique<InUseCount>(objects[i % 3]));
        };
        make();
        for (std::size_t i = 0; test.freedEvery && i < records.size(); i += test.freedEvery) records[i].reset();
        make();
        std::set<const void*> places;
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (!records[i]) continue;
            EXPECT_TRUE(places.insert(records[i].get()).second);
            const ModelComponent* object = objects[(i % test.count) % 3];
            EXPECT_EQ(records[i]->getObject(), object);
            EXPECT_EQ(records[i]->getSessionID(), object->getSessionID());
        }
    }
    call("delete", handle);
}

}  // namespace
