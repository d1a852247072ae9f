#pragma once
/// ITriggerReceiver: a component anywhere in a bike rig that hears the contacts of the rider's
/// triggers (head and torso): `trigger` is the rider's trigger, `other` what it touched. Calls come
/// after the physics step; the receiver may disconnect the rider or destroy things there.
/// Contacts a collider's contact filter turns off (a looping half the bike passes through) are not
/// reported.

namespace tf {

class Collider2D;

class ITriggerReceiver {
public:
    virtual ~ITriggerReceiver() = default;
    virtual void OnTriggerEnter(Collider2D& /*trigger*/, Collider2D& /*other*/) {}
    virtual void OnTriggerStay(Collider2D& /*trigger*/, Collider2D& /*other*/) {}
    virtual void OnTriggerExit(Collider2D& /*trigger*/, Collider2D& /*other*/) {}
};

} // namespace tf
