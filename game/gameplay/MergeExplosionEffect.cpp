/*
 * A countdown bound to the component ends the burst; playing again restarts it in full.
 */
#include "game/gameplay/MergeExplosionEffect.h"

#include "engine/core/Node.h"

void MergeExplosionEffect::OnEnabled() {
    Play();
}

void MergeExplosionEffect::Play() {
    finish.Dispose();
    finish = engine::Timer::After(lifetime, [this] { node()->SetActive(false); }).BindTo(this);
}
