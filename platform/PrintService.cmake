# Print service over libcups.
