#include <gmock/gmock.h>

#include <memory>
#include <utility>
#include <vector>

#include "toolbox/ClassAnswer.h"

namespace {

struct Base {
    virtual ~Base() = default;
    virtual int number() const = 0;
};

template <int N>
struct Numbered final : Base {
    int number() const override { return N; }
};

int answered = 0;

int numberOf(const Base& object) {
    ++answered;
    return object.number();
}

template <int... N>
std::vector<std::unique_ptr<Base>> oneOfEach(std::integer_sequence<int, N...> /*numbers*/) {
    std::vector<std::unique_ptr<Base>> objects;
    (objects.push_back(std::make_unique<Numbered<N>>()), ...);
    return objects;
}

// More classes than are kept, asked in turn and in runs, so that a kept answer would show for the wrong class.
TEST(ClassAnswer, AnswersEachClassForItselfAndAsksOnceForEachKeptClass) {
    const auto objects = oneOfEach(std::make_integer_sequence<int, 12>());
    for (int round = 0; round < 3; ++round) {
        for (const auto& object : objects) {
            for (int again = 0; again < 2; ++again)
                EXPECT_EQ(qelcos::answerForClass<numberOf>(*object), object->number());
        }
    }
    // The first eight are kept; the other four are asked each of the 2 times of 3 rounds.
    EXPECT_EQ(answered, 8 + 4 * 2 * 3);
}

}  // namespace
