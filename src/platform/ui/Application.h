#pragma once

#include "Component.h"

#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

class TForm;

// What runs the program's event loop and shows its windows: the Qt host in the program.
// Without a host the application is headless (tests): Run creates and shows the forms and
// returns at once, and the test drives events itself.
class IApplicationHost {
public:
    virtual ~IApplicationHost() = default;
    // A registered form has just been constructed (before OnCreate): make a window for it.
    virtual void FormCreated(TForm& AForm) {}
    // Runs the event loop until Terminate.
    virtual void RunEventLoop() = 0;
    // Ends the event loop (after the current event).
    virtual void Terminate() = 0;
};

enum class TScreenOrientation : uint8_t { Portrait, Landscape, InvertedPortrait, InvertedLandscape };

class TScreenOrientations {
public:
    constexpr TScreenOrientations() = default;
    constexpr TScreenOrientations(std::initializer_list<TScreenOrientation> AValues)
    {
        for (TScreenOrientation v : AValues)
            FBits = static_cast<uint8_t>(FBits | Bit(v));
    }
    constexpr bool Contains(TScreenOrientation AValue) const { return (FBits & Bit(AValue)) != 0; }
    constexpr bool operator==(const TScreenOrientations&) const = default;

private:
    static constexpr uint8_t Bit(TScreenOrientation v) { return static_cast<uint8_t>(1u << static_cast<unsigned>(v)); }
    uint8_t FBits = 0;
};

// The orientations the program allows; the host reads them. All four until set.
class TFormFactor {
public:
    TScreenOrientations Orientations() const { return FOrientations; }
    void SetOrientations(TScreenOrientations AValue) { FOrientations = AValue; }

private:
    TScreenOrientations FOrientations{TScreenOrientation::Portrait, TScreenOrientation::Landscape,
                                      TScreenOrientation::InvertedPortrait, TScreenOrientation::InvertedLandscape};
};

using TExceptionEvent = std::function<void(TObject* Sender, const Exception& E)>;

// The application object: owns the forms, creates the registered ones when Run starts, and
// receives every exception that escapes a guarded call into client code (it installs itself
// as the guard handler). Use the process-wide instance `Application`.
//
// Run: creates the registered forms in registration order (each: constructed with the
// application as owner, stored in its reference, handed to the host, then OnCreate), makes the
// first one the main form and shows it (OnShow). With a host it then runs the host's event loop
// and, when the loop ends, destroys the forms (OnDestroy) on the way out. Without a host it
// returns after showing the main form and the forms stay until DestroyForms or the process
// ends.
class TApplication : public TComponent {
public:
    TApplication();
    ~TApplication() override;

    void Initialize() {}
    TFormFactor& FormFactor() { return FFormFactor; }

    // Registers a form class for creation when Run starts; AReference receives the form.
    template <class T>
    void CreateForm(T*& AReference)
    {
        FPendingForms.push_back([this, &AReference]() -> TForm* {
            T* form = new T(this);
            AReference = form;
            return form;
        });
    }

    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    // Runs the events waiting in the Qt event loop, then returns.
    void ProcessMessages();

    TForm* MainForm() const { return FMainForm; }

    // OnException when set, else the message to the platform log.
    void HandleException(TObject* Sender, const Exception& E);
    TExceptionEvent OnException;

    void SetHost(IApplicationHost* AHost) { FHost = AHost; }
    IApplicationHost* Host() const { return FHost; }

    // Destroys every form (and any other component) the application owns, newest first, and
    // forgets registrations not yet created. Tests call it between cases.
    void DestroyForms();

    // A form tells the application it is going away.
    void FormDestroyed(TForm* AForm);

private:
    std::vector<std::function<TForm*()>> FPendingForms;
    TFormFactor FFormFactor;
    IApplicationHost* FHost = nullptr;
    TForm* FMainForm = nullptr;
    bool FTerminated = false;
};

extern TApplication Application;
