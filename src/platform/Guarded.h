// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <exception>
#include <functional>
#include <utility>

// Qt is built without exception support, so an error unwinding through its frames would skip their
// clean-ups. Every slot, timer handler and event handler of ours therefore runs inside RunGuarded,
// which stops an escaping error at the edge of our own code and hands it to the application's
// error report (the same box and text as TApplication::notify, which stays as the last net).
void ReportEscapedError(std::exception_ptr error) noexcept;

template <class Handler>
void RunGuarded(Handler&& handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        ReportEscapedError(std::current_exception());
    }
}

// A slot for QObject::connect that runs a handler guarded. Qt passes the signal's arguments, or
// the leading ones the handler takes:
//   connect(Save1, &QAction::triggered, this, Guarded(this, &TFormMain::Save1Click));
//   connect(list, &QListWidget::currentRowChanged, this, Guarded([this](int row) { ... }));
template <class Object, class Class, class Result, class... Params>
auto Guarded(Object* object, Result (Class::*member)(Params...))
{
    return [object, member](Params... args) noexcept {
        RunGuarded([&] { (object->*member)(std::forward<Params>(args)...); });
    };
}

template <class Handler>
auto Guarded(Handler handler)
{
    return [handler = std::move(handler)](auto&&... args) noexcept
               -> decltype(std::invoke(handler, std::forward<decltype(args)>(args)...), void()) {
        RunGuarded([&] { std::invoke(handler, std::forward<decltype(args)>(args)...); });
    };
}
