// SPDX-FileCopyrightText: 2026 Orvessa
// SPDX-License-Identifier: GPL-3.0-or-later

#include "imaging/Graphic.h"

#include "platform/Exception.h"

// Gives the optional operations of a graphic a default body that does nothing but throw an
// Exception, so a subclass overrides just those its format supports. ClassName() is virtual, so
// the message names the concrete class: a TBitmap assigned to a TPngGraphic that keeps the default
// gives "Cannot assign a TBitmap to a TPngGraphic".
TGraphic::~TGraphic() = default;

void TGraphic::Assign(const TGraphic& source)
{
    throw Exception(std::string("Cannot assign a ") + source.ClassName() + " to a " + ClassName());
}

void TGraphic::SetWidth(int)
{
    throw Exception(std::string("Cannot set width on a ") + ClassName());
}

void TGraphic::SetHeight(int)
{
    throw Exception(std::string("Cannot set height on a ") + ClassName());
}

void TGraphic::LoadFromStream(QIODevice&)
{
    throw Exception(std::string("Cannot load a ") + ClassName() + " from a Stream");
}

void TGraphic::SaveToStream(QIODevice&) const
{
    throw Exception(std::string("Cannot save a ") + ClassName() + " to a Stream");
}

void TGraphic::LoadFromClipboardFormat()
{
    throw Exception(std::string("Cannot load a ") + ClassName() + " from the Clipboard");
}

void TGraphic::SaveToClipboardFormat() const
{
    throw Exception(std::string("Cannot save a ") + ClassName() + " to the Clipboard");
}
