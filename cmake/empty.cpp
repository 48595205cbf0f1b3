// Stands in for a folder that has no source yet, so that its library can still be defined.
