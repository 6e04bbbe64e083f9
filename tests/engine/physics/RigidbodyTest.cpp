#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/TestScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/physics/PhysicsTestUtil.h"

namespace eng {
namespace {

using test::ContactLog;

// Jumps the way the knight does: low gravity and an upward impulse, back to full gravity when a
// collision with the ground begins.
class Jumper : public Component {
public:
    float jumpGravity = 0.4f;
    bool grounded = false;
    int landings = 0;

    void Jump() {
        grounded = false;
        auto* rb = gameObject().GetComponent<Rigidbody2D>();
        rb->SetGravityScale(jumpGravity);
        rb->AddForce({0, 6.5f}, ForceMode2D::Impulse);
    }
    void OnCollisionEnter2D(Collision2D& c) override {
        if (!c.gameObject().CompareTag("Ground")) return;
        grounded = true;
        ++landings;
        gameObject().GetComponent<Rigidbody2D>()->SetGravityScale(1);
    }
};

class Bodies : public ::testing::Test {
protected:
    // A 20-wide ground tagged "Ground" whose top is y = 0, and a 1x1 dynamic box above it.
    void Build(float startY, std::function<void(Scene&)> extra = {}) {
        scene_.reset();  // one TestScene at a time
        scene_ = std::make_unique<TestScene>([startY, extra](Scene& s) {
            GameObject& ground = s.CreateObject("Ground");
            ground.SetTag("Ground");
            ground.transform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<BoxCollider2D>(Vec2{20, 1});
            ground.AddComponent<ContactLog>();
            GameObject& body = s.CreateObject("Body");
            body.transform().SetPosition({0, startY, 0});
            body.AddComponent<Rigidbody2D>().SetFreezeRotation(true);
            body.AddComponent<BoxCollider2D>(Vec2{1, 1});
            body.AddComponent<ContactLog>();
            body.AddComponent<Jumper>();
            if (extra) extra(s);
        });
    }
    GameObject& Get(const char* n) { return scene_->Get(n); }
    Rigidbody2D& Rb() { return *Get("Body").GetComponent<Rigidbody2D>(); }
    Jumper& Jump() { return *Get("Body").GetComponent<Jumper>(); }
    ContactLog& Log(const char* n) { return *Get(n).GetComponent<ContactLog>(); }
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i) scene_->scene().GetSystem<PhysicsWorld>().FixedStep(0.02f);
    }
    // Steps until the jumper lands; returns the steps taken (or -1).
    int StepsUntilLanding(int max = 1000) {
        for (int i = 1; i <= max; ++i) {
            Step();
            if (Jump().grounded) return i;
        }
        return -1;
    }
    float Y() { return Get("Body").transform().position().y; }

    std::unique_ptr<TestScene> scene_;
};

TEST_F(Bodies, FallingBodyBeginsOneCollisionWithTheGround) {
    Build(3);
    const int steps = StepsUntilLanding();
    ASSERT_GT(steps, 0);
    // Free fall from 2.5 above the ground: sqrt(2 * 2.5 / 9.81) = 0.71 s, about 36 steps.
    EXPECT_NEAR(steps, 36, 3);
    Step(50);
    EXPECT_EQ(Log("Body").lines, (std::vector<std::string>{"CollisionEnter:Ground"}));
    EXPECT_EQ(Log("Ground").lines, (std::vector<std::string>{"CollisionEnter:Body"}));
    // The normal points from the ground toward the receiver.
    EXPECT_NEAR(Log("Body").lastNormal.y, 1.0f, 1e-4f);
    EXPECT_NEAR(Log("Ground").lastNormal.y, -1.0f, 1e-4f);
    EXPECT_NEAR(Y(), 0.5f, 0.03f);
    EXPECT_NEAR(Rb().velocity().y, 0.0f, 0.05f);
}

TEST_F(Bodies, ImpulseJumpGlidesUnderLowGravityAndLandsAtFullGravity) {
    struct Case {
        float gravity;
        float flightSeconds;  // 2 * 6.5 / (9.81 * gravity) for a unit mass
        float apex;           // 6.5^2 / (2 * 9.81 * gravity)
    };
    const Case cases[] = {{0.4f, 3.313f, 5.384f}, {1.0f, 1.325f, 2.153f}};
    int flightSteps[2] = {}, fallSteps[2] = {};
    for (int k = 0; k < 2; ++k) {
        const Case& c = cases[k];
        Build(0.6f);
        ASSERT_GT(StepsUntilLanding(), 0);
        Step(20);
        const float ground = Y();
        Jump().jumpGravity = c.gravity;
        Jump().Jump();
        EXPECT_NEAR(Rb().velocity().y, 6.5f, 1e-3f);
        EXPECT_FLOAT_EQ(Rb().gravityScale(), c.gravity);
        float apex = ground;
        int steps = 0, apexStep = -1;
        while (!Jump().grounded && steps < 1000) {
            Step();
            ++steps;
            apex = std::max(apex, Y());
            if (apexStep < 0 && Rb().velocity().y <= 0) apexStep = steps;
        }
        fallSteps[k] = steps - apexStep;
        flightSteps[k] = steps;
        EXPECT_NEAR(steps * 0.02f, c.flightSeconds, 0.08f) << "gravity " << c.gravity;
        EXPECT_NEAR(apex - ground, c.apex, c.apex * 0.03f) << "gravity " << c.gravity;
        EXPECT_FLOAT_EQ(Rb().gravityScale(), 1.0f);
        // Left the ground once, landed once more.
        EXPECT_EQ(Log("Body").Count("CollisionExit:Ground"), 1);
        EXPECT_EQ(Jump().landings, 2);
    }
    EXPECT_GT(flightSteps[0], 2 * flightSteps[1]);
    // The glide down alone: 1.66 s against 0.66 s.
    EXPECT_NEAR(fallSteps[0] * 0.02f, 1.656f, 0.06f);
    EXPECT_NEAR(fallSteps[1] * 0.02f, 0.663f, 0.06f);
}

TEST_F(Bodies, TorqueInForceModeActsForOneStepAndImpulseAtOnce) {
    // 1x1 box of mass 1: inertia 1/6. Force mode: w = 2 * 0.02 * 6 rad/s; impulse: w = 2 * 6.
    const float kDeg = 180.0f / 3.14159265f;
    const float damping = 1.0f / (1.0f + 0.02f * 0.05f);
    struct Case {
        ForceMode2D mode;
        float expectedDegPerSecond;
    };
    for (const Case& c : {Case{ForceMode2D::Force, 0.24f * kDeg * damping},
                          Case{ForceMode2D::Impulse, 12.0f * kDeg * damping}}) {
        Build(5,
              [](Scene& s) { s.FindObject("Body")->GetComponent<Rigidbody2D>()->SetFreezeRotation(false); });
        Rb().SetGravityScale(0);
        Rb().AddTorque(2, c.mode);
        Step();
        EXPECT_NEAR(Rb().angularVelocity(), c.expectedDegPerSecond, c.expectedDegPerSecond * 0.01f);
        Step();
        // Spin keeps going at the same rate; the transform follows the body.
        EXPECT_NEAR(Rb().angularVelocity(), c.expectedDegPerSecond * damping, c.expectedDegPerSecond * 0.01f);
        EXPECT_NEAR(Get("Body").transform().rotation().EulerZ(), 2 * 0.02f * c.expectedDegPerSecond, 0.5f);
    }
    Build(5);
    Rb().SetGravityScale(0);
    Rb().AddTorque(2, ForceMode2D::Impulse);
    Step(5);
    EXPECT_FLOAT_EQ(Get("Body").transform().rotation().EulerZ(), 0.0f) << "frozen rotation";
}

TEST_F(Bodies, DisablingTheColliderDropsTheBodyThroughTheGround) {
    Build(0.6f);
    ASSERT_GT(StepsUntilLanding(), 0);
    Step(10);
    Get("Body").GetComponent<BoxCollider2D>()->SetEnabled(false);
    Step(50);
    EXPECT_LT(Y(), -2.0f);
    EXPECT_EQ(Log("Body").lines, (std::vector<std::string>{"CollisionEnter:Ground", "CollisionExit:Ground"}));
    EXPECT_EQ(Log("Ground").lines, (std::vector<std::string>{"CollisionEnter:Body", "CollisionExit:Body"}));
}

TEST_F(Bodies, MovingTheTransformTeleportsTheBodyAndKeepsItsVelocity) {
    Build(0.6f);
    ASSERT_GT(StepsUntilLanding(), 0);
    Step(10);
    // Runs along the ground by transform, as the knight does.
    for (int i = 0; i < 30; ++i) {
        Get("Body").transform().Translate({0.1f, 0, 0});
        Step();
    }
    EXPECT_NEAR(Get("Body").transform().position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(Y(), 0.5f, 0.03f);
    // Teleported up, it falls from there.
    Get("Body").transform().SetPosition({3, 4, 0});
    Rb().SetVelocity({0, 1});
    Step();
    EXPECT_NEAR(Rb().velocity().y, 1 - 9.81f * 0.02f, 1e-3f);
    EXPECT_LT(Y(), 4.03f);
    EXPECT_GT(Y(), 4.0f);
}

// Turning (the sign of the x scale) and resizing reshape the collider without ending the
// ground contact, which would make the body "land" again.
TEST_F(Bodies, TurningAndResizingKeepTheGroundContact) {
    Build(0.6f);
    auto& box = *Get("Body").GetComponent<BoxCollider2D>();
    box.SetOffset({0.2f, 0});
    ASSERT_GT(StepsUntilLanding(), 0);
    Step(10);
    for (int i = 0; i < 6; ++i) {
        const Vec3 s = Get("Body").transform().localScale();
        Get("Body").transform().SetLocalScale({-s.x, s.y, s.z});
        Step(3);
    }
    box.SetSize({1.2f, 1});
    Step(5);
    EXPECT_EQ(Log("Body").lines, (std::vector<std::string>{"CollisionEnter:Ground"}));
    EXPECT_EQ(Jump().landings, 1);
    EXPECT_NEAR(Y(), 0.5f, 0.03f);
    // Six turns: the offset is back on the right.
    const Bounds2D b = box.bounds();
    EXPECT_NEAR(b.center().x - Get("Body").transform().position().x, 0.2f, 1e-4f);
}

TEST_F(Bodies, KinematicBodyMovesByItsVelocity) {
    Build(5, [](Scene& s) {
        GameObject& cart = s.CreateObject("Cart");
        cart.AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic).SetVelocity({2, 0});
    });
    Step(10);
    EXPECT_NEAR(Get("Cart").transform().position().x, 0.4f, 1e-4f);
    EXPECT_NEAR(Get("Cart").transform().position().y, 0.0f, 1e-6f);
}

TEST_F(Bodies, ValuesSetBeforeTheFirstActivationApply) {
    Build(5, [](Scene& s) {
        GameObject& coin = s.CreateObject("Coin");
        coin.transform().SetPosition({5, 5, 0});
        coin.SetActive(false);
        auto& rb = coin.AddComponent<Rigidbody2D>();
        rb.SetMass(2);
        rb.SetGravityScale(0);
        rb.AddForce({4, 0}, ForceMode2D::Impulse);
        coin.AddComponent<CircleCollider2D>(0.2f);
    });
    Step(3);
    EXPECT_FLOAT_EQ(Get("Coin").transform().position().x, 5.0f);
    Get("Coin").SetActive(true);
    Step();
    auto& rb = *Get("Coin").GetComponent<Rigidbody2D>();
    EXPECT_NEAR(rb.velocity().x, 2.0f, 1e-4f);
    EXPECT_NEAR(Get("Coin").transform().position().x, 5.04f, 1e-4f);
}

// A plank carried by a siege tower: a body without a shape or gravity that stands still until
// something acts on it, however it is acted on, and whether that comes soon or late.
TEST_F(Bodies, AShapelessBodyAtRestAnswersWhateverActsOnItNextStep) {
    enum class Act { Force, Impulse, Velocity, Gravity, Torque };
    struct Case {
        const char* what;
        int restSteps;
        Act act;
        float vx, vy;  // velocity after the next step
    };
    const float g = -9.81f * 0.02f;
    for (const Case& c :
         {Case{"force", 1, Act::Force, 2.0f, 0}, Case{"force, late", 30, Act::Force, 2.0f, 0},
          Case{"impulse", 30, Act::Impulse, 0, 2.0f}, Case{"velocity", 30, Act::Velocity, -3.0f, 0},
          Case{"gravity", 30, Act::Gravity, 0, g}, Case{"torque", 30, Act::Torque, 0, 0}}) {
        Build(5, [](Scene& s) {
            GameObject& plank = s.CreateObject("Plank");
            plank.transform().SetPosition({3, 4, 0});
            auto& rb = plank.AddComponent<Rigidbody2D>();
            rb.SetGravityScale(0);
        });
        Rigidbody2D& rb = *Get("Plank").GetComponent<Rigidbody2D>();
        Step(c.restSteps);
        EXPECT_TRUE(rb.IsAwake()) << c.what;
        EXPECT_EQ(Get("Plank").transform().position(), Vec3(3, 4, 0)) << c.what;
        switch (c.act) {
            case Act::Force:
                rb.AddForce({100, 0});
                break;
            case Act::Impulse:
                rb.AddForce({0, 2}, ForceMode2D::Impulse);
                break;
            case Act::Velocity:
                rb.SetVelocity({-3, 0});
                break;
            case Act::Gravity:
                rb.SetGravityScale(1);
                break;
            case Act::Torque:
                rb.AddTorque(1);
                break;
        }
        Step();
        EXPECT_NEAR(rb.velocity().x, c.vx, 1e-4f) << c.what;
        EXPECT_NEAR(rb.velocity().y, c.vy, 1e-4f) << c.what;
        EXPECT_NEAR(Get("Plank").transform().position().x, 3 + c.vx * 0.02f, 1e-4f) << c.what;
        EXPECT_NEAR(Get("Plank").transform().position().y, 4 + c.vy * 0.02f, 1e-4f) << c.what;
        if (c.act == Act::Torque) {
            EXPECT_GT(rb.angularVelocity(), 0) << c.what;
        }
        // Moving by its transform while at rest, as the tower carries it.
        if (c.restSteps == 1) {
            Step(5);
            rb.SetVelocity({0, 0});
            Step(3);
            Get("Plank").transform().SetPosition({-2, 1, 0});
            Step(2);
            EXPECT_EQ(Get("Plank").transform().position(), Vec3(-2, 1, 0));
            EXPECT_TRUE(rb.IsAwake());
        }
    }
}

// A box come to rest on the ground (as dropped coins lie for most of their life) answers at the
// very next step whatever could move it: a solid moved into it, the ground taken away, a push,
// a body falling on it.
TEST_F(Bodies, ABodyAtRestAnswersWhateverComesAtItNextStep) {
    enum class Come { Nothing, Wall, NoGround, Push, Falling };
    for (const Come come : {Come::Nothing, Come::Wall, Come::NoGround, Come::Push, Come::Falling}) {
        Build(0.6f, [](Scene& s) {
            GameObject& wall = s.CreateObject("Wall");
            wall.transform().SetPosition({5, 0.5f, 0});
            wall.AddComponent<BoxCollider2D>(Vec2{1, 1});
            wall.AddComponent<ContactLog>();
            GameObject& rock = s.CreateObject("Rock");
            rock.transform().SetPosition({0, 30, 0});
            rock.AddComponent<Rigidbody2D>();
            rock.AddComponent<BoxCollider2D>(Vec2{0.5f, 0.5f});
            rock.SetActive(false);
        });
        const int settle = StepsUntilLanding();
        ASSERT_GT(settle, 0);
        Step(60);  // long at rest
        const Vec3 rest = Get("Body").transform().position();
        Step(3);
        ASSERT_EQ(Get("Body").transform().position(), rest) << "at rest";
        Log("Body").lines.clear();
        switch (come) {
            case Come::Nothing:
                break;
            case Come::Wall:  // moved by its transform, into the box's side
                Get("Wall").transform().SetPosition({0.8f, 0.5f, 0});
                break;
            case Come::NoGround:
                Get("Ground").SetActive(false);
                break;
            case Come::Push:
                Rb().AddForce({0, 3}, ForceMode2D::Impulse);
                break;
            case Come::Falling:
                Get("Rock").transform().SetPosition({0, 1.5f, 0});
                Get("Rock").SetActive(true);
                break;
        }
        Step(come == Come::Falling ? 30 : 1);  // at the very next step, as for a body never at rest
        const Vec3 now = Get("Body").transform().position();
        switch (come) {
            case Come::Nothing:
                EXPECT_EQ(now, rest);
                EXPECT_TRUE(Log("Body").lines.empty());
                break;
            case Come::Wall:
                EXPECT_LT(now.x, rest.x - 0.1f) << "pushed out of the wall";
                EXPECT_EQ(Log("Body").Count("CollisionEnter:Wall"), 1);
                break;
            case Come::NoGround:
                EXPECT_NEAR(now.y, rest.y - 9.81f * 0.02f * 0.02f, 1e-5f) << "falls from this step on";
                break;
            case Come::Push:
                EXPECT_GT(now.y, rest.y + 0.05f) << "jumps";
                break;
            case Come::Falling:
                EXPECT_EQ(Log("Body").Count("CollisionEnter:Rock"), 1);
                EXPECT_NEAR(Get("Rock").transform().position().y, rest.y + 0.75f, 0.05f) << "lies on the box";
                break;
        }
    }
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// The frame loop itself steps the world: no hand-driven steps here.
TEST(PhysicsInTheFrameLoop, FramesStepTheWorldOnGameTime) {
    TestScene t([](Scene& s) {
        GameObject& ground = s.CreateObject("Ground");
        ground.SetTag("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider2D>(Vec2{20, 1});
        GameObject& body = s.CreateObject("Body");
        body.transform().SetPosition({0, 3, 0});
        body.AddComponent<Rigidbody2D>();
        body.AddComponent<BoxCollider2D>(Vec2{1, 1});
        body.AddComponent<test::ContactLog>();
    });
    t.RunSeconds(0.5f);
    // 25 steps of free fall: y = 3 - 9.81 * 0.5^2 / 2 (semi-implicit Euler lands a little lower).
    EXPECT_NEAR(t.Get("Body").transform().position().y, 3 - 9.81f * 0.25f / 2, 0.06f);
    EXPECT_TRUE(t.Get("Body").GetComponent<test::ContactLog>()->lines.empty());
    t.RunSeconds(1.0f);
    EXPECT_EQ(t.Get("Body").GetComponent<test::ContactLog>()->Count("CollisionEnter:Ground"), 1);
}

}  // namespace
}  // namespace eng
