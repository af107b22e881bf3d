#pragma once

#include <gtest/gtest.h>

#include "core/values/Cryptographer.h"

namespace TorvaneInt::testing {

// Some cases replace the scrambler's keys; every case gets the run's keys back afterwards.
class KeysRestored : public ::testing::Test {
protected:
    void SetUp() override {
        savedEncrypt_ = Security::Сryptographer::EncryptKey();
        savedEncode_ = Security::Сryptographer::EncodeKey();
    }
    void TearDown() override {
        Security::Сryptographer::EncryptKey() = savedEncrypt_;
        Security::Сryptographer::EncodeKey() = savedEncode_;
    }

private:
    Security::Сryptographer::Key savedEncrypt_;
    Security::Сryptographer::Key savedEncode_;
};

}  // namespace TorvaneInt::testing
