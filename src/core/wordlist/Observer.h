#pragma once

#include <list>

class Subject;

// Something told when a subject changes.
class Observer {
public:
    virtual ~Observer() = default;
    virtual void Update(Subject* subject) = 0;
};

// Keeps the observers attached to it, in the order of attachment; does not own them.
class Subject {
public:
    virtual void Attach(Observer* observer);
    virtual void Detach(Observer* observer);
    virtual void Notify();
    // The observers in the order they are told.
    const std::list<Observer*>& GetObservers() const { return m_observers; }

protected:
    ~Subject() = default;

private:
    std::list<Observer*> m_observers;
};
