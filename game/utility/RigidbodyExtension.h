#pragma once
// A random push for a physics body: one continuous force whose x, y and z are each a magnitude
// between minForce and maxForce with a random sign, drawn from engine::Random.
//
//   Zavo::Extensions::RigidbodyExtension::RandomDash(body, 2, 5);   // |x|, |y|, |z| in 2..5

namespace engine {
class Rigidbody;
}

namespace Zavo::Extensions {

class RigidbodyExtension {
public:
    // A null body is left alone.
    static void RandomDash(engine::Rigidbody* rb, float minForce, float maxForce);

private:
    // Uniform between the two (in either order), negative or positive with equal chance.
    static float GetRandomValue(float minForce, float maxForce);
};

}  // namespace Zavo::Extensions
