#pragma once
// A graph header.
