// A target needs at least one source; this is it for those that have none of their own.
