/*
 * Records trigger and collision callbacks as strings in the order they arrive, so a test can
 * compare the whole history, count one entry or clear the list between phases.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"

namespace eng::test {

// Writes every contact its object hears as "Enter:Other", "Stay:Other", "Exit:Other",
// "CollisionEnter:Other", "CollisionExit:Other".
class ContactLog : public Component {
public:
    std::vector<std::string> lines;
    // Overwritten at each collision enter and untouched by exits and triggers, so it outlives the
    // contact.
    Vec2 lastNormal{};

    void OnTriggerEnter2D(Collider2D& other) override {
        lines.push_back("Enter:" + other.gameObject().name());
    }
    void OnTriggerStay2D(Collider2D& other) override { lines.push_back("Stay:" + other.gameObject().name()); }
    void OnTriggerExit2D(Collider2D& other) override { lines.push_back("Exit:" + other.gameObject().name()); }
    void OnCollisionEnter2D(Collision2D& c) override {
        lines.push_back("CollisionEnter:" + c.gameObject().name());
        lastNormal = c.normal;
    }
    void OnCollisionExit2D(Collision2D& c) override {
        lines.push_back("CollisionExit:" + c.gameObject().name());
    }

    // Compares whole lines, each adding 0 or 1, so "Enter:Coin" does not count
    // "CollisionEnter:Coin".
    int Count(const std::string& line) const {
        int n = 0;
        for (const auto& l : lines) n += l == line;
        return n;
    }
};

}  // namespace eng::test
