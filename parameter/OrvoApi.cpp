// filled in by the host function table work
